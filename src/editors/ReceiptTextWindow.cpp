/*
 * A Qt dialog shared by the header and footer editors. ReceiptTextEdit is the text field: it
 * refuses characters Windows-1250 lacks when they are typed, committed by an input method or
 * pasted. ReceiptTextWindow builds the bold toggle, the file buttons, a 42-digit ruler, the edit
 * field laid out 42 columns wide, the tall-line boxes (header) or the confirmation box (footer),
 * and the send and cancel buttons, then hands each action to ReceiptTextEditor. Every edit passes
 * through RichEdit1Change, which trims lines beyond maxLines and keeps header paragraphs centred.
 * changing_ stops the nested textChanged signals those changes raise.
 */
#include "editors/ReceiptTextWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/ReceiptText.h"
#include "editors/RichTextDocument.h"
#include "image/FieldText.h"
#include "platform/Prompts.h"
#include "widgets/WindowRules.h"

namespace {

// kNormalHalfPoints counts half points; halving it gives the point size editorFont sets.
constexpr int kNormalPoints = rich_text::kNormalHalfPoints / 2;

QString RulerText() {
  QString t;
  // The digits cycle 1…9, 0, so column 10 shows '0' and column 42 shows '2'.
  for (int i = 1; i <= receipt_text::kLineWidth; ++i) t += QChar(u'0' + i % 10);
  return t;
}

}  // namespace

ReceiptTextEdit::ReceiptTextEdit(Prompts& prompts, QWidget* parent)
    : QTextEdit(parent), prompts_(prompts) {
  setWordWrapMode(QTextOption::NoWrap);
  setTabChangesFocus(true);
  setAcceptRichText(false);
}

bool ReceiptTextEdit::refuse(const QString& text) {
  const QString message = field_text::UnmappableMessage(text);
  if (message.isEmpty()) return false;
  prompts_.showMessage(message, {}, PromptIcon::Warning);
  return true;
}

void ReceiptTextEdit::keyPressEvent(QKeyEvent* event) {
  // Only printable typed text is checked. Enter, Backspace, arrows and other keys with control
  // text or no text pass straight through.
  if (!event->text().isEmpty() && event->text().at(0).isPrint() && refuse(event->text())) return;
  QTextEdit::keyPressEvent(event);
}

void ReceiptTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (refuse(event->commitString())) {
    // An empty event is passed on so any preedit text shown so far is removed and nothing is
    // committed.
    QInputMethodEvent none;
    QTextEdit::inputMethodEvent(&none);
    return;
  }
  QTextEdit::inputMethodEvent(event);
}

bool ReceiptTextEdit::canInsertFromMimeData(const QMimeData* source) const {
  // Any text source is accepted; its formatting is dropped when it is inserted.
  return source->hasText();
}

void ReceiptTextEdit::insertFromMimeData(const QMimeData* source) {
  // Only the text: another program's fonts would break the columns.
  QString text = source->text();
  // Each clipboard line break becomes one newline, and tabs become single spaces so every
  // character keeps one column.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  if (refuse(text)) return;
  // The current format is used so pasted text gets the editor's font and not the source program's.
  textCursor().insertText(text, currentCharFormat());
}

ReceiptTextWindow::ReceiptTextWindow(const EditorSession& session, const ReceiptTextMember& member,
                                     QWidget* parent)
    : QDialog(parent), logic_(session, member) {
  setWindowTitle(QString::fromUtf8(member.caption));
  auto* top = new QVBoxLayout(this);
  Heading = window_rules::Heading(QString::fromUtf8(member.heading), this);
  top->addWidget(Heading);

  auto* tools = new QHBoxLayout;
  ToolButton1 = new QToolButton(this);
  ToolButton1->setText(QStringLiteral("B"));
  QFont bf = ToolButton1->font();
  bf.setBold(true);
  ToolButton1->setFont(bf);
  ToolButton1->setCheckable(true);
  ToolButton1->setToolTip(QString::fromUtf8("Tekst pogrubiony"));
  ToolButton1->setAccessibleName(QString::fromUtf8("Tekst pogrubiony"));
  OpenButton = new QPushButton(QString::fromUtf8("&Otwórz z pliku..."), this);
  OpenButton->setToolTip(QString::fromUtf8(member.openTitle));
  SaveButton = new QPushButton(QString::fromUtf8("&Zapisz do pliku..."), this);
  SaveButton->setToolTip(QString::fromUtf8(member.saveTitle));
  // Neither button becomes the default when focused, so Enter reaches the default send button.
  for (QPushButton* b : {OpenButton, SaveButton}) b->setAutoDefault(false);
  tools->addWidget(ToolButton1);
  tools->addWidget(OpenButton);
  tools->addWidget(SaveButton);
  tools->addStretch(1);
  top->addLayout(tools);

  RichEdit1 = new ReceiptTextEdit(session.prompts, this);
  RichEdit1->setAccessibleName(QString::fromUtf8(member.heading));
  RichEdit1->document()->setDefaultFont(editorFont());
  RichEdit1->setCurrentFont(editorFont());
  RichEdit1->setCurrentCharFormat(rich_text::CharFormat(editorFont(), false));
  // New text starts centred; the header keeps every edited paragraph centred in RichEdit1Change.
  RichEdit1->setAlignment(Qt::AlignHCenter);
  // The ruler shares the text's font and left offset, so its digits stand over the columns.
  Ruler = new QLabel(RulerText(), this);
  Ruler->setFont(editorFont());
  // The frame width plus the document margin is the x where the text begins, so the ruler's digits
  // start at the same x.
  const int left = RichEdit1->frameWidth() + int(RichEdit1->document()->documentMargin());
  Ruler->setContentsMargins(left, 0, 0, 0);
  Ruler->setToolTip(QString::fromUtf8("42 kolumny linii paragonu"));
  top->addWidget(Ruler);
  const QFontMetrics big(rich_text::CharFormat(editorFont(), true).font());
  const QFontMetrics normal(editorFont());
  // The text is laid out 42 columns wide, so a centred or right-aligned line
  // stands where the register prints it; a longer one runs on past the edge.
  // The width given here includes the document's margins on both sides.
  RichEdit1->setLineWrapMode(QTextEdit::FixedPixelWidth);
  // The width is the 42 digits' advance plus both margins; if the digits take 336 px and the
  // margin is 4, lines wrap at 344 px.
  RichEdit1->setLineWrapColumnOrWidth(
      qRound(QFontMetricsF(editorFont()).horizontalAdvance(RulerText()) +
             2 * RichEdit1->document()->documentMargin()));
  RichEdit1->setMinimumWidth(normal.horizontalAdvance(RulerText()) + 2 * left + 24);
  // The height leaves room for maxLines lines at the double-size font's line spacing, so a full
  // block of tall text fits.
  RichEdit1->setMinimumHeight(member.maxLines * big.lineSpacing() + 2 * left + 8);
  top->addWidget(RichEdit1, 1);

  auto* options = new QHBoxLayout;
  if (member.header) {
    auto* tall = new QGroupBox(QStringLiteral("LINIE WYSOKIE"), this);
    auto* grid = new QHBoxLayout(tall);
    // The boxes are created in order, so TallLines[i] is the flag for line i + 1 in the block.
    for (int i = 1; i <= kTallLines; ++i) {
      auto* box = new QCheckBox(QStringLiteral("Linia %1").arg(i), tall);
      box->setToolTip(QString::fromUtf8("Zaznacz linie, które mają byc wysokie"));
      grid->addWidget(box);
      TallLines.append(box);
    }
    options->addWidget(tall);
  }
  CheckBox8 = new QCheckBox(QString::fromUtf8("Potwiedzenie z klawiatury kasy"), this);
  // The header frame has no byte for it.
  CheckBox8->setVisible(!member.header);
  options->addWidget(CheckBox8);
  options->addStretch(1);
  top->addLayout(options);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  BitBtn2 = new QPushButton(QString::fromUtf8("&Wyślij do kasy"), this);
  BitBtn3 = new QPushButton(QString::fromUtf8("&Anuluj"), this);
  BitBtn2->setDefault(true);
  BitBtn3->setAutoDefault(false);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);
  top->addLayout(buttons);

  window_rules::Prepare(this, RichEdit1);

  // clicked passes the button's new checked state, which becomes the bold or normal format.
  connect(ToolButton1, &QToolButton::clicked, this, [this](bool down) { ToolButton1Click(down); });
  connect(OpenButton, &QPushButton::clicked, this, [this] { OpenClick(); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  connect(RichEdit1, &QTextEdit::textChanged, this, [this] { RichEdit1Change(); });
  // Cursor moves and format changes both refresh the bold button, so it shows the format at the
  // caret.
  connect(RichEdit1, &QTextEdit::cursorPositionChanged, this, [this] { followCursor(); });
  connect(RichEdit1, &QTextEdit::currentCharFormatChanged, this, [this] { followCursor(); });
}

void ReceiptTextWindow::showEvent(QShowEvent* event) {
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

QFont ReceiptTextWindow::editorFont() const {
  QFont f = window_rules::FixedPitchFont();
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPointSize(kNormalPoints);
  return f;
}

void ReceiptTextWindow::ToolButton1Click(bool down) {
  // Merging changes only the properties CharFormat sets, applying them to the selection or to text
  // typed next.
  RichEdit1->mergeCurrentCharFormat(rich_text::CharFormat(editorFont(), down));
  RichEdit1->setFocus();
}

void ReceiptTextWindow::followCursor() {
  const QTextCharFormat f = RichEdit1->currentCharFormat();
  // The button counts as down for bold weight or for a size at or above the double-size threshold;
  // point size × 2 converts to the half points kDoubleFromHalfPoints is given in.
  ToolButton1->setChecked(f.fontWeight() >= QFont::Bold ||
                          f.fontPointSize() * 2 >= rich_text::kDoubleFromHalfPoints);
}

void ReceiptTextWindow::limitLines() {
  QTextDocument* doc = RichEdit1->document();
  // A negative result means the text is within the limit; otherwise everything from that position
  // to the end is removed.
  const int excess = rich_text::ExcessLinesStart(*doc, logic_.member().maxLines);
  if (excess < 0) return;
  QTextCursor c(doc);
  c.setPosition(excess);
  c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  c.removeSelectedText();
}

void ReceiptTextWindow::RichEdit1Change() {
  // limitLines and setBlockFormat change the document and raise textChanged again; the flag makes
  // that nested call return at once.
  if (changing_) return;
  changing_ = true;
  limitLines();
  if (logic_.member().header) {
    // Only the paragraph at the cursor is re-centred on each change.
    QTextBlockFormat centred = RichEdit1->textCursor().blockFormat();
    if (centred.alignment() != Qt::AlignHCenter) {
      centred.setAlignment(Qt::AlignHCenter);
      RichEdit1->textCursor().setBlockFormat(centred);
    }
  }
  changing_ = false;
}

void ReceiptTextWindow::OpenClick() {
  const auto text = logic_.Open();
  if (!text) return;
  // A loaded text keeps its paragraphs' alignment; only the line limit applies.
  changing_ = true;
  rich_text::ToTextDocument(*text, *RichEdit1->document(), editorFont());
  limitLines();
  RichEdit1->moveCursor(QTextCursor::Start);
  changing_ = false;
}

void ReceiptTextWindow::SaveClick() {
  logic_.Save(rich_text::FromTextDocument(*RichEdit1->document()));
}

void ReceiptTextWindow::BitBtn2Click() {
  QList<bool> tall;
  // For the footer TallLines is empty, so the list is empty; Block ignores the flags unless the
  // member is the header.
  for (QCheckBox* b : TallLines) tall.append(b->isChecked());
  // Send returns only after waiting for the register's reply, so the window is disabled and shows
  // a wait cursor until it returns.
  setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  logic_.Send(rich_text::FromTextDocument(*RichEdit1->document()), tall, CheckBox8->isChecked());
  QApplication::restoreOverrideCursor();
  setEnabled(true);
  RichEdit1->setFocus();
}
