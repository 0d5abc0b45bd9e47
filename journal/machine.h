// What the platform-free code needs to ask the machine, as plain function pointers.
// The Windows program installs the real answers at start; native tests install fakes.
#pragma once
#include <cstdint>

struct Machine {
    // Does a directory search find anything at path (file or folder)?
    bool (*PathExists)(const char* path);
    // Does path name an existing folder?
    bool (*FolderExists)(const char* path);
    // Low 32 bits of the size of the file at path; 0 when nothing is found.
    uint32_t (*FileSizeOnDisk)(const char* path);
};

// Starts as a machine with nothing on it (every answer false or 0).
extern Machine TheMachine;
