#include "components/TrayIcon.h"
#include "mainwindow/ToolbarImages.h"
#include "tests/mainwindow/FormFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

struct Ink {
    int opaque = 0;    // pixels that show something
    int coloured = 0;  // of them, pixels with a clear hue
    QRgb any = 0;      // one of them
};

Ink inkOf(const QIcon& icon, QIcon::Mode mode = QIcon::Normal)
{
    Ink ink;
    const QImage image = icon.pixmap(toolbarimages::kImageSize, toolbarimages::kImageSize, mode).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128)
                continue;
            ++ink.opaque;
            ink.any = c.rgb();
            if (c.hsvSaturation() > 60)
                ++ink.coloured;
        }
    return ink;
}

// The pictures come from whatever icon theme the test sets up; each test leaves none behind.
struct ToolbarImages : FormFixture {
    QTemporaryDir themes;
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();

    ~ToolbarImages() override
    {
        QIcon::setThemeSearchPaths(oldPaths);
        QIcon::setThemeName(oldTheme);
    }

    void useNoTheme()
    {
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("absent"));
    }

    // A theme holding every name the toolbar and the window ask for, each a plain magenta square.
    void useFullTheme()
    {
        const QString root = themes.path() + "/full";
        QDir().mkpath(root + "/32x32/apps");
        QFile index(root + "/index.theme");
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=full\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
        index.close();
        QImage square(32, 32, QImage::Format_ARGB32);
        square.fill(QColor(255, 0, 255));
        QStringList names{"tarnwick"};
        for (int i = 0; i < toolbarimages::kCount; ++i)
            names.append(toolbarimages::themeName(i));
        for (const QString& name : names)
            ASSERT_TRUE(square.save(root + "/32x32/apps/" + name + ".png")) << name.toStdString();
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("full"));
    }
};

constexpr QRgb kMagenta = 0xFFFF00FF;

}

TEST_F(ToolbarImages, EveryPictureIsDrawnWithoutATheme)
{
    useNoTheme();
    for (int i = 0; i < toolbarimages::kCount; ++i) {
        const Ink ink = inkOf(toolbarimages::image(i));
        EXPECT_GT(ink.opaque, 100) << "image " << i << " shows nothing";
        EXPECT_NE(ink.any, kMagenta) << i;
    }
    EXPECT_GT(inkOf(toolbarimages::programIcon()).opaque, 300);
    // The resting stop and busy filter are grey; their other states have colour.
    for (int coloured : {5, 7}) {
        EXPECT_GT(inkOf(toolbarimages::image(coloured)).coloured, 100) << coloured;
        EXPECT_EQ(inkOf(toolbarimages::image(coloured + 1)).coloured, 0) << coloured + 1;
    }
    EXPECT_TRUE(toolbarimages::image(-1).isNull());
    EXPECT_TRUE(toolbarimages::image(toolbarimages::kCount).isNull());
}

TEST_F(ToolbarImages, TheDesktopThemeComesFirst)
{
    useFullTheme();
    for (int i = 0; i < toolbarimages::kCount; ++i) {
        const Ink ink = inkOf(toolbarimages::image(i));
        EXPECT_GT(ink.opaque, 700) << i;
        if (i == 6 || i == 8)
            EXPECT_EQ(ink.coloured, 0) << "image " << i << " is not greyed";
        else
            EXPECT_EQ(ink.any, kMagenta) << "image " << i << " is not the theme's";
    }
    EXPECT_EQ(inkOf(toolbarimages::programIcon()).any, kMagenta);
}

TEST_F(ToolbarImages, EveryToolbarButtonAndTheWindowHaveAPictureWithAndWithoutATheme)
{
    for (bool themed : {false, true}) {
        SCOPED_TRACE(themed ? "themed" : "no theme");
        if (themed)
            useFullTheme();
        else
            useNoTheme();
        TForm1& f = create();
        EXPECT_GT(inkOf(f.windowIcon()).opaque, 300);
        EXPECT_GT(inkOf(f.TrayIcon1()->systemTrayIcon()->icon()).opaque, 300);
        for (Side s : bothSides)
            for (QAction* a : f.pane(s).toolBar->actions()) {
                if (a->isSeparator())
                    continue;
                EXPECT_GE(toolbarimages::imageOf(a), 0) << a->objectName().toStdString();
                EXPECT_GT(inkOf(a->icon()).opaque, 100) << a->objectName().toStdString();
                EXPECT_GT(inkOf(a->icon(), QIcon::Disabled).opaque, 100) << a->objectName().toStdString();
            }
        form.reset();
    }
}
