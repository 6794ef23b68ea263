#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>

#include "ShellFixture.h"
#include "shell/Forms.h"
#include "shell/TUruchamianie.h"

namespace {

// What a screen reader says for the widget: the accessible interface's name.
QString spokenName(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name).simplified() : QString();
}
std::string heard(QWidget* w) {
  return spokenName(w).toStdString();
}

QString plainText(const QLabel* label) {
  QString text = label->text();
  if (label->textFormat() == Qt::RichText ||
      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
    QTextDocument doc;
    doc.setHtml(text);
    text = doc.toPlainText();
  }
  return text.remove(QLatin1Char('&')).simplified();
}

// Parts of a composite control (a spin box's edit, a combo's list, a view's
// corner button, a tab bar's scroll arrows) are spoken through their owner.
bool insideComposite(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) ||
        qobject_cast<QAbstractItemView*>(p) || qobject_cast<QTabBar*>(p) ||
        qobject_cast<QCalendarWidget*>(p) || qobject_cast<QMenuBar*>(p))
      return true;
  return w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QScrollBar*>(w);
}

bool isInput(QWidget* w) {
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
         qobject_cast<QComboBox*>(w) || qobject_cast<QTextEdit*>(w) ||
         qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
         qobject_cast<QSlider*>(w);
}

// Every fault of one window, one line each.
QStringList faultsOf(QWidget* window) {
  QStringList faults;
  // Values shown beside a caption: the caption names them, their text is the value.
  QSet<QWidget*> values;
  for (QLabel* caption : window->findChildren<QLabel*>())
    if (caption->buddy() && qobject_cast<QLabel*>(caption->buddy())) values << caption->buddy();
  const QString where = QString::fromLatin1(window->metaObject()->className());
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || insideComposite(w)) continue;
    const QString what = where + QStringLiteral(": ") +
                         QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                         w->objectName();
    const QString spoken = spokenName(w);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      const QString text = plainText(label);
      if (!text.isEmpty() && !spoken.contains(text))
        faults << what + QStringLiteral(" shows \"%1\" but is heard as \"%2\"").arg(text, spoken);
      else if (Qt::mightBeRichText(spoken))
        faults << what + QStringLiteral(" is heard with its markup: \"%1\"").arg(spoken);
      else if (values.contains(w) && !w->accessibleName().isEmpty() &&
               (text.isEmpty() || !w->accessibleName().contains(text)))
        faults << what + QStringLiteral(" is a value with the fixed name \"%1\", which hides it")
                             .arg(w->accessibleName());
    } else if (isInput(w)) {
      if (spoken.isEmpty()) faults << what + QStringLiteral(" is an input without a name");
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (QString(spoken).remove(QLatin1Char('&')).trimmed().isEmpty())
        faults << what + QStringLiteral(" is a button without a name (\"%1\")").arg(button->text());
    }
  }
  return faults;
}

class AccessibilityTest : public ShellFixture {};

// The main window, every window the lists open (with the windows they own in
// turn) and the shell's own dialogs: found by walking the main window, so a
// window that joins CreateForms is checked here with no change to this test.
TEST_F(AccessibilityTest, EveryWindowSpeaksItsLabelsAndNamesItsInputsAndButtons) {
  startWindow();
  shell::CreateForms(*window_, *session_);
  window_->show();
  window_->RefreshStatus();

  QList<QWidget*> windows{window_.get()};
  for (QWidget* w : window_->findChildren<QWidget*>())
    // A combo box's drop-down list is a window of its own, spoken through the box.
    if (w->isWindow() && !qobject_cast<QMenu*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()))
      windows << w;
  TUruchamianie splash;
  windows << &splash;
  ASSERT_GE(windows.size(), 18) << "the windows CreateForms registers are found";

  QStringList faults;
  for (QWidget* w : windows) faults << faultsOf(w);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The value beside a caption is what the listener needs: the state, the base
// name and the currency, as they change.
TEST_F(AccessibilityTest, MainWindowValuesAreHeardAsTheyChange) {
  startWindow();
  window_->RefreshStatus();
  EXPECT_EQ(heard(window_->LabelStatus), "OFFLINE");
  EXPECT_EQ(heard(window_->LabelNazwa), "Bez nazwy");
  EXPECT_EQ(heard(window_->LabelWaluta), "PLN");
  connectPort(1);
  window_->RefreshStatus();
  EXPECT_EQ(heard(window_->LabelStatus), "ONLINE");
}

}  // namespace
