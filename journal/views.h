// The derived views of the journal that menus and dialogs show, rebuilt at every refresh.
#pragma once

// Drops every view; called at the start of a refresh.
void ReleaseViews();
// Builds ProgramList, FileList, AppletList and StartPoints, in that order.
void BuildViews();
