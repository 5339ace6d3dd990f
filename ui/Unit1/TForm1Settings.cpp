// Applying the settings dialog: recalibrating the game time or setting the alarm.
#include "TForm1.h"
#include "platform/TApplication.h"
#include "store/SettingsKeys.h"
#include "ui/Unit2/TForm2.h"

#include <QScopeGuard>
#include <functional>

namespace pomelk {
namespace {

// Applying the dialog tries the file once: the window must not stop answering while another
// program holds it, which is an error box like any other failure.
void storeSettings(const QString& path, const std::function<void(TMemIniFile&)>& write) {
    runGuarded([&] {
        TMemIniFile ini(path, currentRegionalTime(), HeldFileWait::None);
        write(ini);
        ini.UpdateFile(HeldFileWait::None);
    });
}

} // namespace

void TForm1::lbl_TDblClick() {
    tmSettings();
}

void TForm1::tmSettings() {
    setStayOnTop(false);
    // Back on top however this ends: a stay-on-top clock must not silently stop being one.
    const auto backOnTop = qScopeGuard([this] { setStayOnTop(true); });
    if (Form2->ShowModal() != 1)
        return;
    if (bl_TorA_isT != 0) {
        const TForm2::Controls& c = Form2->controls();
        gameClock_.setGameTime(c.cb_T1->currentIndex(), c.cb_T2->currentIndex(),
                               c.cb_T3->currentIndex(), context_.now(), context_.elapsed());
        // A failed store is shown; the display is still refreshed to what is now in force.
        storeSettings(context_.files.settingsPath, [this](TMemIniFile& ini) {
            writeSetting(ini, settings::tSvrStartTime, tSvrStartTime);
            writeSetting(ini, settings::iSvrStartUtcOffset, *iSvrStartUtcOffset);
        });
    } else {
        i_cb_A1 = Form2->controls().cb_A1->currentIndex();
        i_cb_A2 = Form2->controls().cb_A2->currentIndex();
        i_cb_A3 = Form2->controls().cb_A3->currentIndex();
        bl_ch_Alarm = toBool4(Form2->controls().ch_Alarm->isChecked());
        bl_ch_Sound = toBool4(Form2->controls().ch_Sound->isChecked());
        storeSettings(context_.files.settingsPath, [this](TMemIniFile& ini) {
            writeSetting(ini, settings::i_cb_A1, i_cb_A1);
            writeSetting(ini, settings::i_cb_A2, i_cb_A2);
            writeSetting(ini, settings::i_cb_A3, i_cb_A3);
            writeSetting(ini, settings::bl_ch_Alarm, bl_ch_Alarm != 0);
            writeSetting(ini, settings::bl_ch_Sound, bl_ch_Sound != 0);
        });
    }
    blSetNow = kTrue4;
    Timer1Timer();
}

} // namespace pomelk
