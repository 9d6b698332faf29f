// An operator that hands every prompt to the test's script. A test's own
// operator derives from it and overrides only the prompts it shows its way
// (a box on the screen, a box that takes the focus).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/scripted_operator.h"

namespace testsupport {

class OperadorDelGuion : public platform::ui::Operator {
public:
    explicit OperadorDelGuion(platform::ui::ScriptedOperator& guion) : guion_(guion) {}

    int MsgBox(const std::string& text, int style, const std::string& title) override {
        return guion_.MsgBox(text, style, title);
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        return guion_.InputBox(prompt, title, defaultText);
    }
    std::optional<platform::ui::CalendarDate> DateBox(
        const std::string& title, const std::optional<platform::ui::CalendarDate>& initial) override {
        return guion_.DateBox(title, initial);
    }
    std::optional<std::string> OpenFile(const platform::ui::FileDialogRequest& request) override {
        return guion_.OpenFile(request);
    }
    std::optional<std::string> SaveFile(const platform::ui::FileDialogRequest& request) override {
        return guion_.SaveFile(request);
    }
    int ShowModal(QDialog& dialog, std::string_view name) override { return guion_.ShowModal(dialog, name); }

protected:
    platform::ui::ScriptedOperator& guion_;
};

// An operator that lets the test act when a box comes up, before the script
// answers it.
class OperadorConGancho : public OperadorDelGuion {
public:
    using OperadorDelGuion::OperadorDelGuion;
    std::function<void(const std::string& texto, int estilo)> antes;

    int MsgBox(const std::string& text, int style, const std::string& title) override {
        if (antes) antes(text, style);
        return guion_.MsgBox(text, style, title);
    }
};

}  // namespace testsupport
