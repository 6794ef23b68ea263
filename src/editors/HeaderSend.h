#pragma once

#include <QByteArray>

#include "link/Replies.h"

class TDatabaseImage;
class TRegisterLink;

// Sends the header block stored in the image ('N') and reads the register's
// answer; a "not ready" answer is read once more after waitPauseMs, and an
// error answer is shown with the register's text. Returns the last answer.
ReplyResult SendStoredHeader(TRegisterLink& link, TDatabaseImage& image, int waitPauseMs);
// The same for a block built without a base (259 bytes).
ReplyResult SendHeaderBlock(TRegisterLink& link, const QByteArray& block, int waitPauseMs);
// The footer ('D', 130 bytes) with its keyboard-confirmation byte, answered the same way.
ReplyResult SendFooterBlock(TRegisterLink& link, const QByteArray& block, bool confirm,
                            int waitPauseMs);
