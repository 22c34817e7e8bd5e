#pragma once
// Enters the selection, editing and zoom tools in the tool manager's
// registries. Called once at start-up, before the first document makes its
// tools; calling it again changes nothing.

void RegisterEditingTools();
