// Points the platform-free code's Machine at the real file system.
#pragma once
#include "journal/machine.h"

void InstallWindowsMachine();
