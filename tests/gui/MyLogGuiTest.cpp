#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "FileCommon.h"
#include "ITURClimate.h"
#include "ITURPropagation.h"
#include "ModalTestSupport.h"
#include "MyLogGui.h"

// A model that meets an input outside its range says so and computes with the value all the
// same: its message used to come in a box titled "Orvanta Error" with the error icon, as if
// nothing had been computed. It is headed as a warning; a failure stays an error.
TEST(MyLogGui, AModelsWarningAboutAValueItUsesIsShownAsAWarning)
{
    const auto climate = std::make_unique<ITURClimate>();
    const ITURPropagation propagation;
    const struct
    {
        const char* what;
        std::function<void()> log;
        const char* title;
        long icon;
    } cases[] = {
        {"clouds below 5 degrees elevation",
         [&] { propagation.CloudAttenuation(-33.87, 151.21, 12.0, 3.0, 1.0, climate.get()); }, "Orvanta Warning",
         wxICON_WARNING},
        {"pressure above 10 km", [&] { climate->AtmosphericPressure(-33.87, 12.0); }, "Orvanta Warning",
         wxICON_WARNING},
        {"a file not found", [] { FileNotFoundMessage("/nowhere/sites.txt"); }, "Orvanta Error", wxICON_ERROR},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxString title;
        long style = 0;
        int boxes = 0;
        DialogAnswers answers([&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            {
                ++boxes;
                title = box->GetCaption();
                style = box->GetMessageDialogStyle();
            }
            return static_cast<int>(wxID_CANCEL);
        });
        MyLogGui target;
        wxLog* previous = wxLog::SetActiveTarget(&target);
        c.log();
        target.Flush();
        wxLog::SetActiveTarget(previous);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(style & wxICON_MASK, c.icon);
    }
}
