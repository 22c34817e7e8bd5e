#pragma once
// The break request polled by long operations. Ctrl-C sets it, but only while
// breaking is enabled (a command executes, or a progress dialog allows it).

// Enables or disables breaking and answers the previous setting. Disabling
// drops a pending request; enabling keeps one.
bool SetBreakEnabled(bool on);
bool IsBreakEnabled();
bool IsBreakRequested();
// Sets the request when breaking is enabled; otherwise nothing.
void PostBreakRequest();
