// The screen's workspaces, as the display has them.
#include <InterfaceDefs.h>

#include "display/Display.h"

// Passes the global workspace calls straight on to the default display, which has the count and
// the current workspace, so no state is kept here.
int32 count_workspaces()
{
	return saffron::display::Display::Default().CountWorkspaces();
}

void set_workspace_count(int32 count)
{
	saffron::display::Display::Default().SetWorkspaceCount(count);
}

int32 current_workspace()
{
	return saffron::display::Display::Default().CurrentWorkspace();
}

void activate_workspace(int32 workspace)
{
	saffron::display::Display::Default().ActivateWorkspace(workspace);
}
