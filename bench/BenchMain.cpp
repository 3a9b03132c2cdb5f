#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "BenchRun.h"

int main(int argc, char** argv)
{
    wxInitializer wx;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const int status = bench::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return status;
}
