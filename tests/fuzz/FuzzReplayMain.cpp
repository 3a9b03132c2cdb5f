// Runs a fuzz target over every file of the folders (or files) named on the command line, so the
// seeds and the kept crash inputs are checked by every ordinary build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <wx/init.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
int RunFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    int count = 0;
    int status = 0;
    for (int i = 1; i < argc; ++i)
    {
        // A missing, misspelt or empty corpus folder would otherwise pass while checking nothing.
        const std::filesystem::path arg(argv[i]);
        int here = 0;
        if (std::filesystem::is_directory(arg))
        {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
                if (entry.is_regular_file())
                    here += RunFile(entry.path());
        }
        else if (std::filesystem::exists(arg))
        {
            here += RunFile(arg);
        }
        if (here == 0)
        {
            std::fprintf(stderr, "no inputs in %s\n", argv[i]);
            status = 1;
        }
        count += here;
    }
    std::printf("replayed %d inputs\n", count);
    return argc < 2 ? 1 : status;
}
