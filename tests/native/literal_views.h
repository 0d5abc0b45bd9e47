// The views built exactly as they are defined, record by record with the backward
// scans: slow, and the reference the fast builders are compared against.
#pragma once
#include <vector>

#include "journal/views.h"

struct LiteralViews {
    std::vector<ProgramEntry> Programs;
    std::vector<FileGroup> Files;
    std::vector<AppletEntry> Applets;
    StartPointLists Points;
};

LiteralViews BuildLiteralViews();
