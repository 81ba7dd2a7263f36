#include "app/PageCommands.h"

bool PageSendsCommands() { return false; }

void TakePageCommands(Automation&) {}
