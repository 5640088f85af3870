// Stands in for the system's calculator in the Wine test prefix: appends the full path it was
// started from to the file that RHEOSTAT_CALCULATOR_LOG names, if any, and exits at once.
#include <windows.h>

#include <string>

int main() {
    wchar_t log[MAX_PATH];
    const DWORD logLength = GetEnvironmentVariableW(L"RHEOSTAT_CALCULATOR_LOG", log, MAX_PATH);
    if (logLength == 0 || logLength >= MAX_PATH)
        return 0;
    wchar_t self[MAX_PATH];
    const DWORD selfLength = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, self, selfLength, nullptr, 0, nullptr, nullptr);
    std::string line(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, self, selfLength, line.data(), size, nullptr, nullptr);
    line += '\n';
    // Appending is one write at the end, so two calculators started together both get a line.
    const HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
