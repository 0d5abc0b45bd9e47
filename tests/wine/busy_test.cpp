// The busy indicator thread: text, showing and hiding, and the blink while the
// main thread is busy.
#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "shell/busy.h"

namespace {

// The counting thread only reads stop, and the main thread sets it with InterlockedExchange. The
// main thread reads changes only after the counting thread has ended.
struct BlinkCount {
    HWND dialog;
    volatile LONG stop = 0;
    int changes = 0;
};

// Reads the light's check state from a third thread, as a user would see it change.
DWORD WINAPI CountBlinks(LPVOID param)
{
    BlinkCount* c = static_cast<BlinkCount*>(param);
    // The first state is read before the loop, so the starting state is not counted as a change.
    UINT last = IsDlgButtonChecked(c->dialog, IDC_BUSY_LIGHT);
    while (!c->stop) {
        UINT now = IsDlgButtonChecked(c->dialog, IDC_BUSY_LIGHT);
        if (now != last) ++c->changes;
        last = now;
        // Sampling every 25 ms is several times faster than a 100 ms blink phase, so each flip is
        // seen.
        Sleep(25);
    }
    return 0;
}

// The main thread sleeps without pumping messages, so any blink must come from the busy window's
// own thread.
int BlinksWhileMainThreadSleeps(HWND dialog, DWORD ms)
{
    BlinkCount count{dialog};
    HANDLE thread = CreateThread(nullptr, 0, CountBlinks, &count, 0, nullptr);
    Sleep(ms);   // the main thread pumps nothing meanwhile
    InterlockedExchange(&count.stop, 1);
    // Joining before reading changes means the final count is complete.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return count.changes;
}

std::string Text(HWND dialog)
{
    char text[256] = {};
    GetDlgItemTextA(dialog, IDC_BUSY_TEXT, text, sizeof text);
    return text;
}

class Busy : public testing::Test {
public:
    HWND dialog = nullptr;
    void SetUp() override
    {
        // The busy thread is started only once and reused by later tests; each test then begins
        // with it hidden.
        if (!BusyWindow()) StartBusyThread();
        dialog = BusyWindow();
        ASSERT_NE(dialog, nullptr);
        HideBusy();
    }
    void TearDown() override { HideBusy(); }
};

TEST_F(Busy, IsMadeHiddenByItsOwnThreadWithTheHostWindow)
{
    EXPECT_FALSE(IsWindowVisible(dialog));
    // The dialog belongs to a different thread from the test's.
    EXPECT_NE(GetWindowThreadProcessId(dialog, nullptr), GetCurrentThreadId());
    HWND host = FindWindowA("UndoWork", "UndoWork");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(GetParent(dialog), host);
    EXPECT_FALSE(IsWindowVisible(host));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_BUSY_LIGHT)));
}

TEST_F(Busy, ShowSetsTheTextBeforeItReturnsAndHideHides)
{
    ShowBusy("Undoing notes.txt...");
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(Text(dialog), "Undoing notes.txt...");
    ShowBusy("Redoing...");
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(Text(dialog), "Redoing...");
    HideBusy();
    EXPECT_FALSE(IsWindowVisible(dialog));
    // A second HideBusy keeps the window hidden and leaves the last text in place.
    HideBusy();
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(Text(dialog), "Redoing...");
}

TEST_F(Busy, LightBlinksWhileTheMainThreadIsBusyAndStandsStillWhenHidden)
{
    ShowBusy("Undoing a large file...");
    // 100 ms on, 100 ms off: about 25 changes in 2.5 s; a loaded machine gets fewer.
    int shown = BlinksWhileMainThreadSleeps(dialog, 2500);
    EXPECT_GE(shown, 8);
    HideBusy();
    // Lets the last blink phase end before counting, so a hidden light must show no change at all.
    Sleep(150);
    EXPECT_EQ(BlinksWhileMainThreadSleeps(dialog, 1000), 0);
}

TEST_F(Busy, IsCentredOnTheDesktop)
{
    RECT desktop, own;
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(dialog, &own);
    // Two pixels of slack allow for integer rounding of the centres.
    EXPECT_NEAR((own.left + own.right) / 2, (desktop.left + desktop.right) / 2, 2);
    EXPECT_NEAR((own.top + own.bottom) / 2, (desktop.top + desktop.bottom) / 2, 2);
}

} // namespace
