#include "editors/FieldTextGuard.h"

#include <QLineEdit>
#include <QValidator>
#include <utility>

#include "image/FieldText.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"

namespace {

class FieldTextValidator : public QValidator {
 public:
  FieldTextValidator(int widthBytes, QObject* parent) : QValidator(parent), width_(widthBytes) {}

  State validate(QString& input, int& /*pos*/) const override {
    refused_ = field_text::UnmappableMessage(input);
    if (!refused_.isEmpty()) return Invalid;
    return cp1250::encode(input).size() > width_ ? Invalid : Acceptable;
  }

  // The message for the last input refused for its characters, once.
  QString takeRefusal() const { return std::exchange(refused_, QString()); }

 private:
  int width_;
  mutable QString refused_;
};

}  // namespace

void GuardFieldText(QLineEdit* edit, int widthBytes, Prompts& prompts) {
  auto* validator = new FieldTextValidator(widthBytes, edit);
  edit->setValidator(validator);
  edit->setMaxLength(widthBytes);
  // Shown after the line edit has put its text back, not from inside its check.
  QObject::connect(edit, &QLineEdit::inputRejected, edit, [validator, &prompts] {
    const QString message = validator->takeRefusal();
    if (!message.isEmpty()) prompts.showMessage(message, {}, PromptIcon::Warning);
  });
}
