// Builders and a fake machine shared by the native report tests.
#pragma once
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "journal/file_report.h"
#include "journal/machine.h"

inline FileReportEntry FileEntry(int32_t action, const char* program, const char* path, const char* other = "",
                                 int32_t size = 0)
{
    FileReportEntry e;
    std::memset(&e, 0, sizeof e);
    e.ActionType = action;
    std::strncpy(e.ProgramName, program, 8);
    std::strncpy(e.Path, path, 259);
    std::strncpy(e.OtherPath, other, 259);
    std::snprintf(e.ProgramPath, sizeof e.ProgramPath, "c:\\programs\\%s.exe", program);
    e.FileSize = size;
    e.InstanceId = 3;
    e.Date = 0x2a21;
    e.Time = 0x6000;
    return e;
}

// A machine whose files are a map of path to size; installed for the life of the object.
class FakeDisk {
public:
    FakeDisk()
    {
        saved_ = TheMachine;
        current_ = this;
        TheMachine.FileSizeOnDisk = [](const char* path) -> uint32_t {
            ++current_->queries;
            auto it = current_->files.find(path);
            return it == current_->files.end() ? 0 : it->second;
        };
    }
    ~FakeDisk()
    {
        TheMachine = saved_;
        current_ = nullptr;
    }
    std::map<std::string, uint32_t> files;
    int queries = 0;

private:
    Machine saved_;
    static inline FakeDisk* current_ = nullptr;
};
