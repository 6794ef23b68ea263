/*
 * Sets up the whole program for window tests: TEMP and the current folder move into temporary
 * directories, the simulated register gets its demo records plus records filled to the widest
 * their fields allow, the shell session and every form start on port 1, and the synchronisation
 * windows copy each register table into the PC base. The destructor tears this down in reverse and
 * restores TEMP and the folder.
 */
#include "windows/WindowsFixture.h"

#include <QApplication>

#include "editors/TEdycjaTowaru.h"
#include "editors/TListaTowarowTandem.h"
#include "platform/Cp1250.h"
#include "shell/Forms.h"
#include "sim/RecordLayout.h"
#include "sync/TSynchronizacjaBazyTowarowej.h"
#include "sync/TableSyncWindow.h"

namespace {

using F = sim::FieldId;
namespace L = sim::layouts;

// Claims slot n of table t and stamps it with its number and a CP1250-encoded name. It returns the
// slot so callers can set further fields.
quint8* Record(sim::RegisterModel& m, sim::TableId t, int n, const sim::Layout& l,
               const char* name) {
  quint8* r = m.slot(t, n);
  sim::SetField(l, r, F::Number, n);
  sim::SetText(l, r, F::Name, cp1250::encode(QString::fromUtf8(name)));
  return r;
}

// Beside the demo records, records as wide as their fields let them be.
void AddWidestRecords(sim::RegisterModel& m, int longGoods) {
  // Two goods share every maximal field: kLongGoods (16) with the long name and 2000 with a
  // shorter one. Group 20 and packaging 4, which they point at, are created below.
  for (int n : {longGoods, 2000}) {
    const sim::Layout& l = L::GoodsRegister();
    quint8* r = Record(
        m, sim::TableId::Goods, n, l,
        n == longGoods ? "Ser żółty Gouda plastry wędzony 150 g ext." : "Torba papierowa duża");
    sim::SetField(l, r, F::Ptu, 'G');
    sim::SetField(l, r, F::Price, 99999999);
    sim::SetText(l, r, F::Barcode, "5901234567890");
    sim::SetField(l, r, F::Group, 20);
    sim::SetField(l, r, F::Tandem, 4);
    sim::SetField(l, r, F::Halo, 9);
    sim::SetField(l, r, F::LastHour, sim::RegisterModel::kNeverSoldHour);
  }
  const sim::Layout& gl = L::GroupRegister();
  Record(m, sim::TableId::Groups, 20, gl, "Artykuły przemysłowe");
  const sim::Layout& pl = L::PackagingRegister();
  quint8* p =
      Record(m, sim::TableId::Packaging, 4, pl, "Skrzynka plastikowa na butelki 0,5 l x 20");
  sim::SetField(pl, p, F::Price, 99999999);
  sim::SetField(pl, p, F::LastHour, sim::RegisterModel::kNeverSoldHour);
  const sim::Layout& wl = L::CurrencyRegister();
  quint8* w = Record(m, sim::TableId::Currencies, 4, wl, "Forint węgierski");
  sim::SetField(wl, w, F::RateMantissa, 11234567);
  sim::SetField(wl, w, F::RateDecimals, 9);
  sim::SetText(wl, w, F::Symbol, "HUF", ' ');
  const sim::Layout& dl = L::DiscountRegister();
  quint8* d = Record(m, sim::TableId::Discounts, 5, dl, "Rabat hurtowy kwotowy");
  sim::SetField(dl, d, F::Type, 1);
  sim::SetField(dl, d, F::Value, 99999999);
  const sim::Layout& cl = L::CashierRegister();
  quint8* c = Record(m, sim::TableId::Cashiers, 5, cl, "Małgorzata Wiśniewska");
  sim::SetText(cl, c, F::Password, "9999");
}

}  // namespace

WindowsFixture::WindowsFixture() {
  // Saved before anything changes so the destructor can put both back.
  savedTemp_ = qgetenv("TEMP");
  savedFolder_ = QDir::currentPath();
  EXPECT_TRUE(temp_.isValid() && start_.isValid());
  qputenv("TEMP", temp_.path().toLocal8Bit());
  QDir::setCurrent(start_.path());

  // The widest records are added after the demo fill, so they are written into slots of the filled
  // model.
  model_.fillDemo();
  AddWidestRecords(model_, kLongGoods);
  session_ = std::make_unique<ShellSession>(prompts_, clock_, device_);
  session_->start();
  main_ = std::make_unique<TMenuGlowne>(*session_, prompts_, clock_);
  shell::CreateForms(*main_, *session_);
  // Port 1 matches the port the simulated device was built on in the header.
  session_->link().PortSettings.Port = 1;
  EXPECT_EQ(session_->link().OpenPort(false), 0);

  // The PC base as the user would make it: every register table copied over.
  auto* goods = find<TSynchronizacjaBazyTowarowej>();
  EXPECT_NE(goods, nullptr);
  if (goods) {
    goods->logic().Download();
    // Every register entry is ticked first; CopyToPc then carries all goods over.
    GoodsSync::TickAll(goods->logic().registerEntries(), true);
    goods->logic().CopyToPc();
  }
  // The same download, select-all and copy steps run for each remaining register table.
  for (TableSyncWindow* t : main_->findChildren<TableSyncWindow*>()) {
    t->logic().Download();
    t->logic().CheckAllRegister();
    t->logic().CopyToPc();
  }
  // Confirms the long goods record reached the session's image.
  EXPECT_TRUE(session_->image().IsGoodsSlotUsed(kLongGoods));

  splash_ = std::make_unique<TUruchamianie>();
  wait_ = std::make_unique<TCzekajNaRS>(prompts_, [] { return 1; });
}

WindowsFixture::~WindowsFixture() {
  // Windows go before the session, since the main window was built over it.
  wait_.reset();
  splash_.reset();
  main_.reset();
  session_.reset();
  QDir::setCurrent(savedFolder_);
  qputenv("TEMP", savedTemp_);
}

std::vector<QWidget*> WindowsFixture::windows() {
  std::vector<QWidget*> out{main_.get()};
  // findChildren searches recursively, so sub-dialogs of dialogs are included.
  for (QDialog* d : main_->findChildren<QDialog*>()) out.push_back(d);
  out.push_back(splash_.get());
  out.push_back(wait_.get());
  return out;
}

void WindowsFixture::showWindow(QWidget* w) {
  // Editors are shown with a record loaded, as their menu entries would show them.
  if (auto* edit = qobject_cast<TEdycjaTowaru*>(w)) edit->Load(kLongGoods);
  if (auto* tandem = qobject_cast<TListaTowarowTandem*>(w)) tandem->Load(1);
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
}

void WindowsFixture::hideWindow(QWidget* w) {
  // Clears any maximised or minimised state so it does not carry into the next showWindow.
  w->setWindowState(Qt::WindowNoState);
  w->hide();
  QApplication::processEvents();
}
