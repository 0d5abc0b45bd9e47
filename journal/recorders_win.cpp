// The recorder devices: opened once, asked to stop and start around every read of their reports.
#include "journal/recorders.h"

#include <windows.h>

#include "settings/settings_store.h"

namespace {

const DWORD StopCode = 0x1000;
const DWORD StartCode = 0x1001;

// One recorder: its primary device name, a VxD fallback name, and the open handle, or
// INVALID_HANDLE_VALUE while closed.
struct Recorder {
    const char* Device;
    const char* VxdDevice;
    HANDLE Handle;
};

// Index 0 is the file recorder and index 1 the registry recorder, the indexes RecorderIsOpen
// takes.
Recorder Recorders[2] = {
    {"\\\\.\\FILETRAX", "\\\\.\\FILETRAX.VXD", INVALID_HANDLE_VALUE},
    {"\\\\.\\KEYTRAX", "\\\\.\\KEYTRAX.VXD", INVALID_HANDLE_VALUE},
};

HANDLE OpenDevice(const char* name)
{
    return CreateFileA(name, 0, 0, nullptr, 0, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// Sends the code without buffers to each open device; unopened devices are skipped and the results
// are ignored.
void SendControl(DWORD code)
{
    for (Recorder& r : Recorders) {
        if (r.Handle == INVALID_HANDLE_VALUE) continue;
        DWORD returned = 0;
        DeviceIoControl(r.Handle, code, nullptr, 0, nullptr, 0, &returned, nullptr);
    }
}

} // namespace

void OpenRecorders()
{
    for (Recorder& r : Recorders) {
        // Devices already open are kept, so repeated calls only retry those that failed.
        if (r.Handle != INVALID_HANDLE_VALUE) continue;
        r.Handle = OpenDevice(r.Device);
        if (r.Handle == INVALID_HANDLE_VALUE) r.Handle = OpenDevice(r.VxdDevice);
    }
}

void CloseRecorders()
{
    for (Recorder& r : Recorders) {
        if (r.Handle != INVALID_HANDLE_VALUE) CloseHandle(r.Handle);
        // Reset even when never opened, so a later OpenRecorders tries again.
        r.Handle = INVALID_HANDLE_VALUE;
    }
}

void StopRecording()
{
    SendControl(StopCode);
}

void StartRecording(int mode)
{
    // With neither device open there is nothing to start, so the settings are not even read.
    if (!RecorderIsOpen(0) && !RecorderIsOpen(1)) return;
    if (mode != 1) {
        if (mode != 0) return;
        Settings s;
        LoadSettings(s);
        if (!s.EnableDriver) return;
    }
    SendControl(StartCode);
}

bool RecorderIsOpen(int index)
{
    return index >= 0 && index < 2 && Recorders[index].Handle != INVALID_HANDLE_VALUE;
}
