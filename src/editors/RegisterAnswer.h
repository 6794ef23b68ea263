#pragma once

#include "link/Replies.h"

class TRegisterLink;

// The register's answer to a command the keyboard and text forms send. A
// "not ready" answer is read once more after waitMs (the register may be
// waiting for its keyboard); an error answer is shown with the register's text.
namespace register_answer {

// Read with ReadReply.
ReplyResult Read(TRegisterLink& link, int waitMs);
// First read with ReadReportReply (paper out asked, busy waited out), the
// second with ReadReply.
ReplyResult ReadReport(TRegisterLink& link, int waitMs);

}  // namespace register_answer
