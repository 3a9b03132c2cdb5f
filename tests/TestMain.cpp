// Test entry point: wxBase is initialised once, as the program does, before any test runs.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include "WebRequest.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    // No test reaches the internet: a request a test did not point at its own server is refused.
    CurrentWebSettings().updateServer = CurrentWebSettings().elementSetServer = "http://127.0.0.1:9";
    return RUN_ALL_TESTS();
}
