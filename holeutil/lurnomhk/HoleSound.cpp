#include "holeutil/lurnomhk/HoleSound.h"

#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace lurnomhk {
namespace {

// One long-lived effect: a local one would be destroyed before it gets to play.
class EffectPlayer : public HoleSoundPlayer {
public:
    void play(const QString& path) override
    {
        if (!effect_)
            effect_ = std::make_unique<QSoundEffect>();
        effect_->stop();
        effect_->setSource(QUrl::fromLocalFile(path));
        effect_->play();
    }

private:
    std::unique_ptr<QSoundEffect> effect_;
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
