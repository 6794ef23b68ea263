#pragma once

class Prompts;
class QLineEdit;

// Keeps a line edit to what its fixed-width field in the image or in a frame
// can hold: a character Windows-1250 lacks is refused as it is typed or
// pasted, with the field-text message, and the limit counts the field's bytes.
// Every text field bound for the image or the register goes through this.
void GuardFieldText(QLineEdit* edit, int widthBytes, Prompts& prompts);
