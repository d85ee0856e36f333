#include "holeutil/lurnomhk/HoleSound.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace lurnomhk {
namespace {

// One long-lived effect: a local one would be destroyed before it gets to play. It belongs to
// the application, as the audio back end must not outlive it.
class EffectPlayer : public HoleSoundPlayer {
public:
    void play(const QString& path) override
    {
        if (!effect_)
            effect_ = new QSoundEffect(QCoreApplication::instance());
        effect_->stop();
        effect_->setSource(QUrl::fromLocalFile(path));
        effect_->play();
    }

private:
    QPointer<QSoundEffect> effect_;
};

HoleSoundPlayer* installedPlayer = nullptr;

}

void setHoleSoundPlayer(HoleSoundPlayer* player)
{
    installedPlayer = player;
}

HoleSoundPlayer& holeSoundPlayer()
{
    static EffectPlayer own;
    return installedPlayer ? *installedPlayer : own;
}

}
