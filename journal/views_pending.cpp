// Placeholder for the derived views until they are built: the refresh has none to drop or build.
#include "journal/views.h"

void ReleaseViews() {}
void BuildViews() {}
