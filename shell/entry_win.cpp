// The program's entry point.
#include "shell/app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    return RunRewynd(instance, commandLine ? commandLine : "");
}
