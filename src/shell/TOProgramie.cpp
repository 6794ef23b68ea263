/*
 * Builds the about dialog with a logo, a caption and three mail links. Activating a link builds a
 * mailto URL with a fixed subject and passes it to opener_, which by default calls
 * QDesktopServices::openUrl. Because LinkClick checks opener_ first, an empty opener makes clicks
 * do nothing.
 */
#include "shell/TOProgramie.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "shell/ShellResources.h"

namespace {

// Addresses of the project's own domain; none names a person.
const char* const kGeneralAddress = "kontakt@orvi-duna.example";
const char* const kRegisterAddress = "kasa@orvi-duna.example";
const char* const kProgramAddress = "serwis@orvi-duna.example";

}  // namespace

TOProgramie::TOProgramie(QWidget* parent)
    : QDialog(parent), opener_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
  shell::initResources();
  setObjectName(QStringLiteral("TOProgramie"));
  setWindowTitle(QStringLiteral("ORVI DUNA"));
  setModal(true);

  Image1 = new QLabel(this);
  Image1->setPixmap(QPixmap(shell::kLogoPicture));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setAccessibleName(QStringLiteral("Logo ORVI DUNA"));

  Label1 = new QLabel(QStringLiteral("ORVI DUNA v1.50"), this);
  QFont big = Label1->font();
  big.setBold(true);
  // The caption is bold at 1.3 times the default point size.
  big.setPointSizeF(big.pointSizeF() * 1.3);
  Label1->setFont(big);
  Label1->setAlignment(Qt::AlignCenter);

  LinkKontakt = addLink(QString::fromLatin1(kGeneralAddress));
  LinkKasa = addLink(QString::fromLatin1(kRegisterAddress));
  LinkProgram = addLink(QString::fromLatin1(kProgramAddress));

  auto* links = new QFormLayout;
  // Each caption label is the buddy of its link, so its mnemonic focuses the link. The accessible
  // name joins the caption with the plain address.
  const auto addRow = [&](const QString& caption, QLabel* link, const char* address) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(link);
    // The address as heard, not the link's markup.
    link->setAccessibleName(caption + QLatin1Char(' ') + QString::fromLatin1(address));
    links->addRow(label, link);
  };
  addRow(QStringLiteral("Kontakt:"), LinkKontakt, kGeneralAddress);
  addRow(QStringLiteral("Pytania i uwagi dotyczące kasy Orvi Duna:"), LinkKasa, kRegisterAddress);
  addRow(QStringLiteral("Pytania i uwagi dotyczące programu serwisowego:"), LinkProgram,
         kProgramAddress);

  Button1 = new QPushButton(QStringLiteral("Powrót"), this);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Image1);
  layout->addWidget(Label1);
  layout->addLayout(links);
  layout->addWidget(Button1, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The address becomes the URL path and kSubject becomes the subject query item, giving a URL of
// the form mailto:address?subject=... .
QUrl TOProgramie::mailtoUrl(const QString& address) {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(address);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(kSubject));
  url.setQuery(query);
  return url;
}

// The href and the visible text are the same address, so LinkClick receives the plain address.
// setOpenExternalLinks(false) makes the label emit linkActivated instead of opening the href
// itself. The focus policy and interaction flags let Tab reach the link and the keyboard activate
// it.
QLabel* TOProgramie::addLink(const QString& address) {
  auto* link = new QLabel(this);
  link->setTextFormat(Qt::RichText);
  link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address));
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  link->setFocusPolicy(Qt::StrongFocus);
  link->setCursor(Qt::PointingHandCursor);
  link->setOpenExternalLinks(false);
  connect(link, &QLabel::linkActivated, this, &TOProgramie::LinkClick);
  return link;
}

void TOProgramie::LinkClick(const QString& href) {
  if (opener_) opener_(mailtoUrl(href));
}
