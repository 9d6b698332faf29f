// The program's side of the session walk: every prompt the program puts up,
// shown for real and logged, and the windows focused as a desktop does.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/qt_operator.h"

class QDialog;
class QEvent;

namespace itemstest::paseo {

// Every prompt the program puts up, shown for real (Qt's own boxes), logged.
class OperadorDelPaseo : public platform::ui::QtOperator {
public:
    struct Aviso {
        size_t accion;
        std::string tipo;  // "MsgBox", "InputBox", "DateBox", "OpenFile", "SaveFile", "ShowModal"
        std::string texto;
        int estilo = 0;
    };
    std::atomic<size_t> accion{0};
    std::vector<Aviso> Avisos();
    size_t Cuantos();
    int MsgBox(const std::string& text, int style, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<platform::ui::CalendarDate> DateBox(const std::string& title,
                                                      const std::optional<platform::ui::CalendarDate>& i) override;
    std::optional<std::string> OpenFile(const platform::ui::FileDialogRequest& r) override;
    std::optional<std::string> SaveFile(const platform::ui::FileDialogRequest& r) override;
    int ShowModal(QDialog& dialog, std::string_view name) override;

private:
    void Anota(const char* tipo, const std::string& texto, int estilo = 0);
    std::mutex m_;
    std::vector<Aviso> avisos_;
};

// What a window manager does for the clerk: a window shown takes the focus,
// and when it goes the window under it gets it back.
class Escritorio : public QObject {
public:
    explicit Escritorio(QWidget* principal) : principal_(principal) {}
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> principal_;
};

}  // namespace itemstest::paseo
