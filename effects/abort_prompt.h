// Letting the user stop a run between two characters.
#pragma once

// Never waits unless Esc or a break has come; then it asks. Other keys are swallowed.
bool AskAbort();
