// Fuzz target: a script of any bytes through the JSON parser and the script
// evaluator. Boxes are answered at once (OK; an input box keeps its default);
// the evaluator's own errors (vb::Error) are the expected way out.
#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <string>

#include "items/quickcreate/json/json_script.h"
#include "platform/ui/operator.h"
#include "platform/vb/error.h"

namespace {

class OperadorInmediato : public platform::ui::Operator {
public:
    int MsgBox(const std::string&, int, const std::string&) override { return platform::ui::vbOK; }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string& d) override {
        return d;
    }
    std::optional<platform::ui::CalendarDate> DateBox(const std::string&,
                                                      const std::optional<platform::ui::CalendarDate>&) override {
        return std::nullopt;
    }
    std::optional<std::string> OpenFile(const platform::ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const platform::ui::FileDialogRequest&) override { return std::nullopt; }
    int ShowModal(QDialog&, std::string_view) override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static OperadorInmediato operador;
    static platform::ui::OperatorGuard guardia(operador);
    const std::string guion(reinterpret_cast<const char*>(datos), largo);
    items::quickcreate::cJSONScript s;
    try {
        s.Eval(guion);
        // A second run on the same evaluator: its variables and depth carried over.
        s.Eval(guion);
    } catch (const vb::Error&) {
    }
    return 0;
}
