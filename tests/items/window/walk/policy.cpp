// An article with a price policy: a click on a price field the policy locks
// gives it the focus, and what is typed there is refused by a message that
// names the policy; no key reaches another field and nothing is stored.
#include "items/window/walk/session.h"

#include <QApplication>
#include <QPointer>

#include <map>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/window/walk/program_side.h"

namespace itemstest::paseo {

void Sesion::Politica(const Accion& a) {
    if (a.que.empty() || !politicaDe_.count(a.que)) {
        ++r_.omitidas;
        return;
    }
    Carga(a.que);
    if (!IEquals(Estado().codigo, a.que)) return;
    // The policy the article holds now, as stored: a save earlier in the
    // session may have changed or emptied it (Esc in the policy field's code
    // search hands back an empty code, which the field takes).
    const std::vector<std::string> guardada =
        Consulta("SELECT PoliticaPrecios FROM Quendaril WHERE trim(IDARTICULO) = '" + LiteralDeCodigo(a.que) + "'");
    const std::string politica = guardada.empty() ? std::string() : guardada.front();
    const auto bloqueadas = clasesBloqueadas_.find(politica);
    if (politica.empty() || bloqueadas == clasesBloqueadas_.end() || bloqueadas->second.empty()) {
        ++r_.omitidas;
        return;
    }
    const std::vector<int>& clases = bloqueadas->second;
    const std::string columna = "PRECIO" + std::to_string(clases[static_cast<size_t>(a.n) % clases.size()]);
    QPointer<QWidget> campo = EnVentana([&] { return QPointer<QWidget>(W().Campo(columna)); });
    if (!campo || !MuestraPagina(campo)) {
        ++r_.omitidas;
        return;
    }
    auto textos = [&] {
        return EnVentana([&] {
            std::map<std::string, std::string> r;
            for (QWidget* c : W().txtFields)
                if (c) r[W().ColumnaDe(c) + " " + c->objectName().toStdString()] = items::TextoControl(c);
            return r;
        });
    };
    const auto antes = textos();
    const size_t avisos = operador_->Cuantos();
    Clic(campo, EnVentana([&] { return QPoint(4, campo ? campo->height() / 2 : 0); }));
    const std::string foco = EnVentana([&]() -> std::string {
        QWidget* f = QApplication::focusWidget();
        if (f == campo.data()) return {};
        return f ? f->objectName().toStdString() + " " + f->property("DataField").toString().toStdString()
                 : std::string("nothing");
    });
    const std::string donde = columna + " of " + a.que + " (policy " + politica + ")";
    if (!foco.empty())
        Falla_("tecla", {"a click on the locked price field " + donde + " gave the focus to " + foco},
               {"foco politica " + columna});
    Escribe(ImporteTecleado(150 + a.n % 50, 0));
    // The refusal names the policy.
    bool nombrada = false;
    const auto todos = operador_->Avisos();
    for (size_t i = avisos; i < todos.size(); ++i)
        if (todos[i].tipo == "MsgBox" && todos[i].texto.find(politica) != std::string::npos) nombrada = true;
    if (!nombrada)
        Falla_("aviso", {"typing in the locked price field " + donde + " was not refused by a message naming the policy"},
               {"aviso politica"});
    // Nothing typed shows anywhere.
    std::vector<std::string> cambiados;
    for (const auto& [c, t] : textos())
        if (const auto it = antes.find(c); it != antes.end() && it->second != t)
            cambiados.push_back("  " + c + ": '" + it->second + "' -> '" + t + "'");
    if (!cambiados.empty()) {
        cambiados.insert(cambiados.begin(), "typing in the locked price field " + donde + " changed fields:");
        Falla_("tecla", cambiados, {"tecla politica"});
    }
}

}  // namespace itemstest::paseo
