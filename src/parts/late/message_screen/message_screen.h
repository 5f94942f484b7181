#pragma once
// What the show becomes when the command line names a recipient: their message
// on a white screen beside a picture, until Esc, then the sign-off screen.

// Copies the recipient's message from RecipientMessage on into MessageLines
// 1, 2, ... up to and including its empty end line.
void readMessage();

// Entered in 320 x 200 with the screen clear and a recipient looked up.
[[noreturn]] void messageScreen();
