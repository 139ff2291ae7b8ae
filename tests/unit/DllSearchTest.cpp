// Where a DLL loaded by its bare name can come from once the program's start-up step has run.
// Each row puts tessevo_probe.dll beside a copy of dll_search_step.exe or in the folder it
// is started in, and that process loads it by name before the step and after it.

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "tests/support/DllSearchProbe.h"

namespace {

enum class Place { kBesideProgram, kCurrentFolder };

struct Row {
    const char* name;
    Place probe;
    bool asOnWindows7;
    ProbeLoad before;
    ProbeLoad after;
};

const char* Name(ProbeLoad load) {
    switch (load) {
        case ProbeLoad::kFound:
            return "found";
        case ProbeLoad::kNotFound:
            return "not found";
        case ProbeLoad::kFailed:
            return "failed";
    }
    return "?";
}

std::string Describe(DWORD exitCode) {
    if ((exitCode & ~0xFu) != kStepRan) return "no answer, exit code " + std::to_string(exitCode);
    return std::string("before the step ") + Name(static_cast<ProbeLoad>(exitCode & 3)) +
           ", after it " + Name(static_cast<ProbeLoad>(exitCode >> 2 & 3));
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

std::wstring Folder(const std::wstring& path) { return path.substr(0, path.rfind(L'\\') + 1); }

std::wstring TestFolder() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return Folder(self);
}

// A folder of its own under the temporary folder, removed with the files copied into it.
class ScratchFolder {
  public:
    explicit ScratchFolder(const wchar_t* role) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"tessevo-dll-search-" + role + L"-" +
                std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~ScratchFolder() {
        for (const std::wstring& file : files_) DeleteFileW(file.c_str());
        RemoveDirectoryW(path_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    // Copies a file of the build folder in; true when it is there.
    bool CopyIn(const wchar_t* name) {
        files_.push_back(path_ + name);
        return CopyFileW((TestFolder() + name).c_str(), files_.back().c_str(), FALSE) != FALSE;
    }

  private:
    std::wstring path_;
    std::vector<std::wstring> files_;
};

class DllSearchTest : public ::testing::TestWithParam<Row> {};

TEST_P(DllSearchTest, LoadByNameBeforeAndAfterTheStep) {
    const Row& row = GetParam();
    ScratchFolder program(L"program");
    ScratchFolder current(L"current");
    ASSERT_TRUE(program.CopyIn(kDllSearchStep));
    ASSERT_TRUE((row.probe == Place::kBesideProgram ? program : current).CopyIn(kProbeDll));

    const std::wstring file = program.Path() + kDllSearchStep;
    std::wstring commandLine = L"\"" + file + L"\"";
    if (row.asOnWindows7) commandLine += std::wstring(L" ") + kAsOnWindows7;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, current.Path().c_str(), &startup, &started))
        << GetLastError();
    const UniqueHandleObject process(started.hProcess);
    const UniqueHandleObject thread(started.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.get(), &exitCode);
    EXPECT_EQ(Describe(exitCode), Describe(StepExitCode(row.before, row.after)));
}

constexpr Row kRows[] = {
    {"BesideTheProgram", Place::kBesideProgram, false, ProbeLoad::kFound, ProbeLoad::kNotFound},
    {"InTheCurrentFolder", Place::kCurrentFolder, false, ProbeLoad::kFound, ProbeLoad::kNotFound},
    // Without SetDefaultDllDirectories the current folder leaves the search...
    {"InTheCurrentFolderAsOnWindows7", Place::kCurrentFolder, true, ProbeLoad::kFound,
     ProbeLoad::kNotFound},
    // ...and the program's own folder stays in it, which shows the step took that path.
    {"BesideTheProgramAsOnWindows7", Place::kBesideProgram, true, ProbeLoad::kFound,
     ProbeLoad::kFound},
};

INSTANTIATE_TEST_SUITE_P(Rows, DllSearchTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
