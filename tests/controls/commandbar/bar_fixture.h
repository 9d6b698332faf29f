// Side bar tests: private configuration and data folders, a controlled
// environment (user, computer, database, command line), fixed text metrics and
// 15 twips per pixel.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QString>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/commandbar/mod_util_briv_bar.h"
#include "controls/commandbar/util_briv.h"
#include "support/test_db.h"

namespace bartest {

// Every character is 100 twips wide and every line 200 high.
class FixedMeasurer final : public controls::TextMeasurer {
public:
    double TextWidth(const controls::CaptionFont&, const QString& text) const override {
        return 100.0 * text.size();
    }
    double TextHeight(const controls::CaptionFont&, const QString& text) const override {
        return 200.0 * (text.count(QLatin1Char('\n')) + 1);
    }
};

class Env {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~Env() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class BarTest : public testing::Test {
protected:
    void SetUp() override {
        env_.Set("QUENDARIL_INI", ini_.path());
        env_.Set("QUENDARIL_HOME", home_.path());
        env_.Set("USERNAME", "JUAN");
        env_.Set("USER", "winjuan");
        env_.Set("COMPUTERNAME", "CAJA1");
        env_.Set("JVK_DBNAME", "EMPRESA");
        env_.Set("GDBNAME", std::nullopt);
        env_.Set("DBNAME", std::nullopt);
        controls::ModUtilBrivBar::FijarLineaDeComandos(std::string());
    }
    void TearDown() override { controls::ModUtilBrivBar::FijarLineaDeComandos(std::nullopt); }

    void WriteIni(const std::string& text, const std::string& name = "ZT471ko.INI") {
        std::ofstream f(ini_.file(name), std::ios::binary);
        f << text;
    }

    // A bar created as a host creates it, with fixed metrics and no icon files.
    std::unique_ptr<controls::UtilBriv> NewBar(int widthPx = 70, int heightPx = 400, bool withDefaults = true) {
        auto bar = std::make_unique<controls::UtilBriv>();
        bar->SetTwipsPerPixel(15);
        bar->SetTextMeasurer(std::make_shared<FixedMeasurer>());
        bar->resize(widthPx, heightPx);
        if (withDefaults) bar->InitProperties();
        bar->SetImageFolder(QString::fromStdString(noIcons_.path()));
        return bar;
    }

    static void WritePng(const std::string& path, int w = 100, int h = 50, QColor colour = QColor(200, 30, 30)) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
    }

    // Mouse events as the window system delivers them, at a point in twips.
    static void Mouse(controls::UtilBriv& bar, QEvent::Type type, QPointF twips) {
        const QPointF px = twips / bar.TwipsPerPixel();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, px, bar.mapToGlobal(px), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &event);
    }
    static void Click(controls::UtilBriv& bar, QPointF twips) {
        Mouse(bar, QEvent::MouseButtonPress, twips);
        Mouse(bar, QEvent::MouseButtonRelease, twips);
    }
    // A click whose release raises an exception: Qt's dispatch is not built to
    // be unwound (its copies of the event would leak), so the release goes to
    // the bar's own event handler, as the dispatch hands it over.
    static void ClickThrowing(controls::UtilBriv& bar, QPointF twips) {
        Mouse(bar, QEvent::MouseButtonPress, twips);
        const QPointF px = twips / bar.TwipsPerPixel();
        QMouseEvent event(QEvent::MouseButtonRelease, px, bar.mapToGlobal(px), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        static_cast<QObject&>(bar).event(&event);
    }
    static QPointF CentreOf(const controls::UtilBriv& bar, int index) {
        return bar.Elements(index).tile.rect.center();
    }

    testsupport::TestFolder ini_, home_, noIcons_;
    Env env_;
};

// Records the bar's events in the order raised.
struct EventLog {
    explicit EventLog(controls::UtilBriv& bar) {
        QObject::connect(&bar, &controls::UtilBriv::click, [this](const QString& k) {
            events.push_back("click:" + k.toStdString());
        });
        QObject::connect(&bar, &controls::UtilBriv::CheckClick, [this](const QString& k, bool checked) {
            events.push_back("check:" + k.toStdString() + (checked ? "=1" : "=0"));
        });
        QObject::connect(&bar, &controls::UtilBriv::PropertyChanged,
                         [this](const QString& n) { notices.push_back(n.toStdString()); });
    }
    std::vector<std::string> events;
    std::vector<std::string> notices;
};

}  // namespace bartest
