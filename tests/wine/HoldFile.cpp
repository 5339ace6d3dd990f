// Holds a file open without sharing it, as a virus scanner, the search indexer or a backup
// tool does for a moment with a file just written, until its standard input ends:
//   HoldFile.exe FOLDER\PATTERN
// The file is the first that the pattern (such as *.txt) finds, so that a name outside the
// system's code page need not pass through Wine's command line. It says "held" once it holds
// the file and "released" once it has let it go.
#include <cstdio>
#include <string>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: HoldFile.exe FOLDER\\PATTERN\n", stderr);
        return 2;
    }
    const std::wstring pattern = argv[1];
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "no file matches: error %lu\n", ::GetLastError());
        return 1;
    }
    ::FindClose(search);
    const std::wstring path = pattern.substr(0, pattern.find_last_of(L"\\/") + 1) + found.cFileName;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open the file: error %lu\n", ::GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    char buffer[64];
    DWORD read = 0;
    while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) &&
           read > 0) {
    }
    ::CloseHandle(file);
    std::puts("released");
    std::fflush(stdout);
    return 0;
}
