#pragma once

#include "link/Replies.h"

class TDatabaseImage;
class TRegisterLink;

// Sends the header block stored in the image ('N') and reads the register's
// answer; a "not ready" answer is read once more after waitPauseMs, and an
// error answer is shown with the register's text. Returns the last answer.
ReplyResult SendStoredHeader(TRegisterLink& link, TDatabaseImage& image, int waitPauseMs);
