#pragma once

// How a transfer of a synchronisation ended, for a caller that shows no
// window (the messages were shown already through the prompts).
struct TransferResult {
  int done = 0;         // records the register took, or the download brought
  int refused = 0;      // records the register refused with an error code
  bool failed = false;  // the line failed or the register stopped answering
  bool ok() const { return !failed && refused == 0; }
};
