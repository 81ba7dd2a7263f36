#pragma once
// The automation commands from the page the game runs in: in a browser, the page's script
// sends a command line to window.tornel.command(line) and gets the same JSON answer as
// from `--stdin`. On the desktop there is no page and this takes nothing.

class Automation;

// Whether this build runs in a page that sends commands.
bool PageSendsCommands();
// Answers the page's commands with `automation`, which must outlive the page's use of it.
void TakePageCommands(Automation& automation);
