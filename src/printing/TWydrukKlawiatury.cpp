/*
 * Edits the keyboard template through a clickable model of the 24 keys and an enlarged panel of
 * the chosen key, with per-line text editing, colour swatches and printing. template_ holds the
 * saved legends, and panel_ is a working copy of key edited_. Each text or colour change goes
 * through Commit, which writes panel_ into template_ with kt::Commit, saves to folder_ when it is
 * not empty, and repaints that key. Model and panel faces come from reference_.Face in 600 dpi
 * page pixels, and PaintFace scales them to the widget. When edited_ is 0 no key is chosen, and
 * changes reach only the panel.
 */
#include "printing/TWydrukKlawiatury.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/Prompts.h"
#include "widgets/WindowRules.h"

namespace kt = keyboard_template;
namespace kp = keyboard_page;

namespace {

// The model and the panel draw the faces of a 600 dpi page, scaled down.
constexpr double kReferenceDpi = 600.0;
// A model key of 4.5 font lines gives a cell of 81 px with an 18 px line height.
constexpr double kModelKeyLines = 4.5;  // a model key is this many text lines high
constexpr double kPanelScale = 2.0;     // the panel's key against the model's
// Pixels between neighbouring model keys, both across and down.
constexpr int kKeyGap = 3;

// Indexed by int(Line). Edit1's accessible name is the title without its trailing colon.
constexpr const char* kLineTitles[3] = {
    "Edycja tekstu górnego:", "Edycja tekstu środkowego:", "Edycja tekstu dolnego:"};
// Entries 0 to 2 are the text colours and entry 3 the background, in the same order as Shape.
constexpr const char* kSwatchNames[4] = {"Kolor tekstu górnego", "Kolor tekstu środkowego",
                                         "Kolor tekstu dolnego", "Kolor tła"};

// The face scaled into `target`, its outline one screen pixel wide.
void PaintFace(QPainter& painter, const kp::KeyFace& face, const QRect& target) {
  // Width minus one makes the face's far edge land on the last pixel inside target. A 300-px face
  // in a 151-px target gives sx = 150 / 300 = 0.5.
  const double sx = (target.width() - 1.0) / face.rect.width();
  const double sy = (target.height() - 1.0) / face.rect.height();
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(sx, sy);
  painter.translate(-face.rect.topLeft());
  // A pen width of 1/sx page units becomes one screen pixel after scaling.
  kp::DrawKey(painter, face, 1.0 / sx);
  painter.restore();
}

int ScreenWidth(int pagePixels, double scale) {
  // Adds back the pixel that PaintFace leaves for the outline. 300 page pixels at scale 0.5 gives
  // 150 + 1 = 151.
  return int(std::lround(pagePixels * scale)) + 1;
}

// One key of the model: a button that shows the key as it prints.
class KeyButton : public QAbstractButton {
 public:
  // Checkable, but SelectKey sets the checked state of every key. Clicking the chosen key again
  // toggles it off, and SelectKey then checks it again.
  KeyButton(TWydrukKlawiatury* owner, int key, QSize size, QWidget* parent)
      : QAbstractButton(parent), owner_(owner), key_(key), size_(size) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
  }
  QSize sizeHint() const override { return size_; }
  QSize minimumSizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The face is rebuilt from template_ on each paint, so update() is enough to show a change.
    PaintFace(painter, owner_->ModelFace(key_), rect());
    const QColor mark = palette().color(QPalette::Highlight);
    if (isChecked()) {
      // The key being edited: a frame inside the outline.
      painter.setPen(QPen(mark, 3));
      painter.setBrush(Qt::NoBrush);
      // A 3 px pen centred 2.5 px inside keeps the frame within the outline.
      painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
    }
    if (hasFocus()) {
      painter.setPen(QPen(mark, 1, Qt::DashLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
  }
  // Arrow keys move focus only, and Enter selects. Left and Right step through numbers, so Right
  // on key 5 reaches key 6. Down is capped at 24, so from 16 it reaches 21, and from 19, 20 or 21
  // it reaches 24. Up from 24 reaches 19. At either end the focus stays put, but the key is still
  // accepted.
  void keyPressEvent(QKeyEvent* e) override {
    int to = 0;
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: click(); return;
      case Qt::Key_Left: to = key_ - 1; break;
      case Qt::Key_Right: to = key_ + 1; break;
      case Qt::Key_Up: to = key_ == kt::kWideKey ? 19 : key_ - 5; break;
      case Qt::Key_Down: to = std::min(key_ + 5, kt::kWideKey); break;
      default: QAbstractButton::keyPressEvent(e); return;
    }
    if (to >= 1 && to <= kt::kKeys) owner_->Keys[size_t(to - 1)]->setFocus(Qt::OtherFocusReason);
    e->accept();
  }

 private:
  TWydrukKlawiatury* owner_;
  int key_;
  QSize size_;
};

// The chosen key, enlarged; a click on a line edits it.
class PanelView : public QWidget {
 public:
  PanelView(TWydrukKlawiatury* owner, QSize square, int wideWidth, QWidget* parent)
      : QWidget(parent), owner_(owner), square_(square), wide_(wideWidth) {
    setAccessibleName(QStringLiteral("Wybrany klawisz"));
  }
  QSize sizeHint() const override { return {wide_, square_.height()}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintFace(painter, owner_->PanelFace(), Target());
  }
  void mousePressEvent(QMouseEvent* e) override {
    const QRect t = Target();
    const QPoint at = e->position().toPoint();
    if (!t.contains(at)) return;
    // Splits the target into thirds. With height 151, a press 100 px down gives 300 / 151 = 1,
    // which is Middle. contains() has already excluded presses above the target.
    const int third = (at.y() - t.y()) * 3 / t.height();
    const kt::Line line = third <= 0   ? kt::Line::Top
                          : third == 1 ? kt::Line::Middle
                                       : kt::Line::Bottom;
    // For arrow keys only the top line can be edited.
    if (kt::IsArrowKey(owner_->edited()) && line != kt::Line::Top) return;
    owner_->EdytujClick(line);
  }

 private:
  QRect Target() const {
    // Key 24 uses the wide width. The face is left-aligned and centred vertically.
    const int w = owner_->edited() == kt::kWideKey ? wide_ : square_.width();
    return {0, (height() - square_.height()) / 2, w, square_.height()};
  }

  TWydrukKlawiatury* owner_;
  QSize square_;
  int wide_;
};

// A square filled with the colour and framed by a black one-pixel border.
QIcon Swatch(const QColor& color, int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(color);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, side - 1, side - 1);
  return QIcon(pixmap);
}

}  // namespace

TWydrukKlawiatury::TWydrukKlawiatury(Prompts& prompts, const QString& folder, QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      folder_(folder),
      template_(folder.isEmpty() ? kt::Defaults() : kt::Load(folder)),
      reference_(kReferenceDpi / 25.4),
      metrics_(kp::DeviceMetrics()) {
  setWindowTitle(QStringLiteral("Wydruk klawiatury"));
  ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_ = ownPrinter_.get();
  printDialog_ = SystemPrintDialog(this);

  auto* root = new QVBoxLayout(this);
  Label1 = window_rules::Title(QStringLiteral("Wydruk szablonu klawiatury"), this);
  root->addWidget(Label1);

  auto* columns = new QHBoxLayout;
  root->addLayout(columns, 1);

  // The keyboard model, its keys placed as on the register.
  auto* left = new QVBoxLayout;
  columns->addLayout(left);
  Label2 = new QLabel(QStringLiteral("Podgląd:"), this);
  Label3 = new QLabel(QStringLiteral("Kliknij na klawisz, który chcesz edytować:"), this);
  left->addWidget(Label2);
  left->addWidget(Label3);
  const int cell = int(std::lround(kModelKeyLines * fontMetrics().height()));
  // Maps reference_.q() page pixels onto cell - 1 screen pixels, and ScreenWidth adds the outline
  // pixel back.
  const double scale = double(cell - 1) / reference_.q();
  auto* model = new QWidget(this);
  const int wideCell = ScreenWidth(reference_.WideWidth(), scale);
  for (int n = 1; n <= kt::kKeys; ++n) {
    // Five keys per row, so key 7 is at row 1, column 1 and wide key 24 at row 4, column 3.
    const int row = (n - 1) / 5;
    const int column = (n - 1) % 5;
    const QSize size(n == kt::kWideKey ? wideCell : cell, cell);
    auto* key = new KeyButton(this, n, size, model);
    key->setGeometry(QRect(QPoint(column * (cell + kKeyGap), row * (cell + kKeyGap)), size));
    connect(key, &QAbstractButton::clicked, this, [this, n] { SelectKey(n); });
    Keys[size_t(n - 1)] = key;
  }
  // Wide enough for three cells and gaps plus the wide cell, and tall enough for five rows and
  // four gaps.
  model->setFixedSize(3 * (cell + kKeyGap) + wideCell, 5 * cell + 4 * kKeyGap);
  left->addWidget(model);
  left->addStretch();

  // The editor panel with its Edytuj buttons beside the three lines.
  auto* right = new QVBoxLayout;
  columns->addSpacing(fontMetrics().height());
  columns->addLayout(right, 1);
  // Doubles the model cell without its outline pixel, so a cell of 81 gives round(80 × 2) + 1 =
  // 161.
  const int panelCell = int(std::lround((cell - 1) * kPanelScale)) + 1;
  PaintBox1 = new PanelView(this, QSize(panelCell, panelCell),
                            ScreenWidth(reference_.WideWidth(), scale * kPanelScale), this);
  // The Edytuj buttons stand left of the lines they edit; key 24 widens the
  // panel to the right.
  auto* panelRow = new QHBoxLayout;
  auto* edits = new QVBoxLayout;
  Button1 = new QPushButton(QStringLiteral("Edytuj"), this);
  Button2 = new QPushButton(QStringLiteral("Edytuj"), this);
  Button3 = new QPushButton(QStringLiteral("Edytuj"), this);
  Button1->setAccessibleName(QStringLiteral("Edytuj tekst górny"));
  Button2->setAccessibleName(QStringLiteral("Edytuj tekst środkowy"));
  Button3->setAccessibleName(QStringLiteral("Edytuj tekst dolny"));
  edits->addWidget(Button1);
  edits->addStretch();
  edits->addWidget(Button2);
  edits->addStretch();
  edits->addWidget(Button3);
  panelRow->addLayout(edits);
  panelRow->addWidget(PaintBox1);
  panelRow->addStretch();
  right->addLayout(panelRow);

  Label4 = new QLabel(this);
  QStringList titles;
  for (const char* t : kLineTitles) titles << QString::fromUtf8(t);
  window_rules::ReserveWidth(Label4, titles);
  Label4->setMinimumHeight(Label4->fontMetrics().height());
  Edit1 = new QLineEdit(this);
  Edit1->setMaxLength(kt::kMaxLine);
  window_rules::FitToLength(Edit1);
  Label4->setBuddy(Edit1);
  Button4 = new QPushButton(QStringLiteral("Ok"), this);
  right->addWidget(Label4);
  auto* editRow = new QHBoxLayout;
  editRow->addWidget(Edit1);
  editRow->addWidget(Button4);
  editRow->addStretch();
  right->addLayout(editRow);

  Label5 = new QLabel(QStringLiteral("Kolor tekstu:"), this);
  Label6 = new QLabel(QStringLiteral("Kolor tła:"), this);
  const QString swatchTexts[3] = {QStringLiteral("Tekst górny"), QStringLiteral("Tekst środkowy"),
                                  QStringLiteral("Tekst dolny")};
  auto* colours = new QGridLayout;
  colours->addWidget(Label5, 0, 0);
  for (int i = 0; i < 4; ++i) {
    Shape[size_t(i)] = new QPushButton(i < 3 ? swatchTexts[i] : QString(), this);
    Shape[size_t(i)]->setAccessibleName(QString::fromUtf8(kSwatchNames[i]));
    Shape[size_t(i)]->setIconSize(QSize(fontMetrics().height(), fontMetrics().height()));
    connect(Shape[size_t(i)], &QPushButton::clicked, this, [this, i] { ShapeClick(i); });
    if (i < 3) colours->addWidget(Shape[size_t(i)], 0, i + 1);
  }
  colours->addWidget(Label6, 1, 0);
  colours->addWidget(Shape[3], 1, 1, Qt::AlignLeft);
  Label6->setBuddy(Shape[3]);
  colours->setColumnStretch(4, 1);
  right->addSpacing(fontMetrics().height() / 2);
  right->addLayout(colours);

  Button5 = new QPushButton(QStringLiteral("Kopiuj kolory\nna wszystkie klawisze"), this);
  Button5->setAccessibleName(QStringLiteral("Kopiuj kolory na wszystkie klawisze"));
  BitBtn1 = new QPushButton(QStringLiteral("  &Drukuj szablon klawiatury"), this);
  auto* actions = new QHBoxLayout;
  actions->addWidget(Button5);
  actions->addWidget(BitBtn1);
  actions->addStretch();
  right->addSpacing(fontMetrics().height() / 2);
  right->addLayout(actions);
  right->addStretch();

  // No button is auto-default, so Enter reaches keyPressEvent instead of a default button.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, [this] { EdytujClick(kt::Line::Top); });
  connect(Button2, &QPushButton::clicked, this, [this] { EdytujClick(kt::Line::Middle); });
  connect(Button3, &QPushButton::clicked, this, [this] { EdytujClick(kt::Line::Bottom); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  // Sets every key's accessible name, starts with the line editor disabled and fills the swatches.
  for (int n = 1; n <= kt::kKeys; ++n) ShowKey(n);
  EndLineEdit();
  ShowPanel();
  window_rules::Prepare(this, Keys[0]);
}

TWydrukKlawiatury::~TWydrukKlawiatury() = default;

kp::KeyFace TWydrukKlawiatury::ModelFace(int key) const {
  return reference_.Face(key, template_.key(key), metrics_);
}

kp::KeyFace TWydrukKlawiatury::PanelFace() const {
  return reference_.Face(edited_, panel_, metrics_);
}

// template_ is kept between showings; only the choice of key and the panel are reset.
void TWydrukKlawiatury::showEvent(QShowEvent* event) {
  // Every showing starts with no key chosen and an empty panel.
  edited_ = 0;
  panel_ = kt::Key{};
  for (QAbstractButton* k : Keys) k->setChecked(false);
  EndLineEdit();
  ShowPanel();
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

// Enter in Edit1 confirms the line, and Enter on a focused button clicks it. Every Enter that
// reaches here is consumed, so it never triggers QDialog's default handling.
void TWydrukKlawiatury::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (focusWidget() == Edit1) {
      Button4Click();
    } else if (auto* b = qobject_cast<QAbstractButton*>(focusWidget())) {
      b->click();
    }
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Out-of-range numbers are ignored. panel_ becomes a copy of the key, and checked marks move to it
// alone.
void TWydrukKlawiatury::SelectKey(int key) {
  if (key < 1 || key > kt::kKeys) return;
  edited_ = key;
  panel_ = template_.key(key);
  for (int n = 1; n <= kt::kKeys; ++n) Keys[size_t(n - 1)]->setChecked(n == key);
  // A line half edited belonged to the key chosen before.
  EndLineEdit();
  ShowPanel();
}

// The edit box starts empty, not with the current legend, and takes the focus.
void TWydrukKlawiatury::EdytujClick(kt::Line line) {
  if (kt::IsArrowKey(edited_) && line != kt::Line::Top) return;
  line_ = line;
  Label4->setText(QString::fromUtf8(kLineTitles[int(line)]));
  Edit1->setAccessibleName(Label4->text().chopped(1));
  Edit1->clear();
  Edit1->setEnabled(true);
  Button4->setEnabled(true);
  Edit1->setFocus(Qt::OtherFocusReason);
}

void TWydrukKlawiatury::Button4Click() {
  // Guards against Enter when no line is open for editing.
  if (!Edit1->isEnabled()) return;
  // Truncated to kMaxLine, matching Edit1's maxLength.
  panel_.line(line_) = Edit1->text().left(kt::kMaxLine);
  // The button is picked before EndLineEdit, so focus can return to the Edytuj button of the line
  // just edited.
  QPushButton* edit = line_ == kt::Line::Top      ? Button1
                      : line_ == kt::Line::Middle ? Button2
                                                  : Button3;
  EndLineEdit();
  Commit();
  if (edit->isEnabled()) edit->setFocus(Qt::OtherFocusReason);
}

// Index 3 is the background. An invalid colour from chooseColor means the choice was cancelled and
// nothing changes.
void TWydrukKlawiatury::ShapeClick(int swatch) {
  if (swatch < 0 || swatch > 3) return;
  QColor& target = swatch < 3 ? panel_.colors[size_t(swatch)] : panel_.background;
  const QColor chosen = prompts_.chooseColor(target, QString::fromUtf8(kSwatchNames[swatch]));
  if (!chosen.isValid()) return;
  target = chosen;
  Commit();
}

// Copies panel_'s colours even when no key is chosen. panel_ is then Key{}, so every key becomes
// black on white.
void TWydrukKlawiatury::Button5Click() {
  kt::CopyColors(template_, panel_);
  Store();
  for (int n = 1; n <= kt::kKeys; ++n) ShowKey(n);
}

void TWydrukKlawiatury::BitBtn1Click() {
  // Orientation is set before the dialog, so the dialog may still change it. A false result from
  // PrintTemplate shows the failure message.
  printer_->setPageOrientation(QPageLayout::Portrait);
  if (!printDialog_ || !printDialog_(*printer_)) return;
  if (!kp::PrintTemplate(*printer_, template_))
    prompts_.showMessage(QString::fromUtf8(kPrintFailed), {}, PromptIcon::Error);
}

// The panel is always refreshed. Only with a key chosen does the change reach template_, the file
// and the model.
void TWydrukKlawiatury::Commit() {
  ShowPanel();
  if (edited_ == 0) return;
  kt::Commit(template_, edited_, panel_);
  Store();
  ShowKey(edited_);
}

void TWydrukKlawiatury::Store() {
  // Not saving costs the next run its legends, not this one: nothing to ask.
  if (!folder_.isEmpty()) kt::Save(folder_, template_);
}

// Each swatch shows its colour as an icon and exposes its hex value as the accessible description.
// For arrow keys, the middle and bottom Edytuj buttons are disabled.
void TWydrukKlawiatury::ShowPanel() {
  for (int i = 0; i < 4; ++i) {
    const QColor c = i < 3 ? panel_.colors[size_t(i)] : panel_.background;
    Shape[size_t(i)]->setIcon(Swatch(c, Shape[size_t(i)]->iconSize().height()));
    Shape[size_t(i)]->setAccessibleDescription(c.name(QColor::HexRgb));
  }
  const bool arrow = kt::IsArrowKey(edited_);
  Button2->setEnabled(!arrow);
  Button3->setEnabled(!arrow);
  PaintBox1->setAccessibleDescription(edited_ == 0 ? QString() : kt::SpokenName(edited_, panel_));
  PaintBox1->update();
}

// The accessible name is taken from template_, not panel_.
void TWydrukKlawiatury::ShowKey(int key) {
  QAbstractButton* b = Keys[size_t(key - 1)];
  b->setAccessibleName(kt::SpokenName(key, template_.key(key)));
  b->update();
}

// Closes the line editor and restores the generic accessible name "Tekst".
void TWydrukKlawiatury::EndLineEdit() {
  Edit1->clear();
  Edit1->setEnabled(false);
  Button4->setEnabled(false);
  Label4->clear();
  Edit1->setAccessibleName(QStringLiteral("Tekst"));
}
