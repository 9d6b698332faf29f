#include "items/window/walk/session.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QString>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/walk/program_side.h"
#include "items/window/window_interior.h"
#include "support/display_operator.h"
#include "support/pictures.h"

namespace itemstest::paseo {

void Sesion::Visto(const std::string& codigo) {
    if (!codigo.empty() && std::find(vistos_.begin(), vistos_.end(), codigo) == vistos_.end())
        vistos_.push_back(codigo);
}

bool Sesion::Grabado(const std::string& codigo) {
    const Tabla& t = foto_["Quendaril"];
    for (size_t i = 0; i < t.columnas.size(); ++i) {
        if (!IEquals(t.columnas[i], "IDARTICULO")) continue;
        for (const auto& [_, f] : t.filas)
            if (IEquals(Plano(f[i]), Trim(codigo))) return true;
    }
    return false;
}

// ---- The window as the walk follows it ----

Sesion::EstadoVentana Sesion::Estado() {
    return EnVentana([&] {
        EstadoVentana e;
        if (!w_) return e;
        e.visible = w_->isVisible();
        e.cargado = InteriorBase::ArticuloCargado(*w_);
        e.nuevo = InteriorBase::EsNuevo(*w_);
        e.error = InteriorBase::HayError(*w_);
        e.aceptar = w_->pAceptar;
        e.codigo = Trim(w_->TextoCampo("IdArticulo"));
        e.cargas = InteriorBase::CargasDeRegistro(*w_);
        return e;
    });
}

void Sesion::Falla_(const std::string& clase, std::vector<std::string> detalle, std::set<std::string> firma) {
    Falla f{indice_, clase, std::move(detalle), std::move(firma)};
    if (r_.falla && r_.falla->Misma(f)) return;
    for (const Falla& o : r_.otras)
        if (o.Misma(f)) return;
    // The screen as the clerk sees it then, beside the report.
    const QImage pantalla = testsupport::PantallaDesdeAfuera();
    if (!pantalla.isNull()) {
        const QString archivo = testsupport::CarpetaDeFotos() + QString("paseo_falla_%1.png").arg(indice_);
        if (pantalla.save(archivo)) f.detalle.push_back("the screen then: " + archivo.toStdString());
    }
    if (!r_.falla) r_.falla = f;
    else r_.otras.push_back(f);
    parar_ = !seguir_;
}

// One action with its checks: the boxes answered, the tables compared, the
// article on screen followed, a line of the run's record.
void Sesion::Paso(const Accion& a, const std::string& nota) {
    actual_ = &a;
    operador_->accion = indice_;
    avisosAntes_ = operador_->Cuantos();
    avisosAlTeclear_ = avisosAntes_;
    descargasAntes_ = Descargas();
    deLaAccion_.clear();
    comandoDelPanel_ = false;
    ++paso_;
    elegido_.clear();
    grabadosPorAccion_.clear();
    baja_.reset();
    const EstadoVentana antes = Estado();
    if (!antes.visible) {
        Falla_("ventana", {"the item window is gone"}, {"ventana cerrada"});
        return;
    }
    const int omitidas = r_.omitidas;
    const size_t avisos = avisosAntes_;
    // The window's "accepted" flag is set by a save that finishes and cleared
    // only by a command that runs; a key the window does not act on (F2 with
    // a code-search box open) leaves the last save's flag. Cleared here, as
    // the window's caller does before it waits for a save.
    EnVentana([&] {
        if (w_) w_->pAceptar = false;
    });
    Hace(a);
    Atiende();
    CierraSueltas();
    // A fault sown by a test after this action of its plan, before the checks.
    if (nota.empty())
        if (const auto s = siembras_.find(indice_); s != siembras_.end()) s->second(*this);
    const EstadoVentana despues = Estado();
    {
        std::lock_guard<std::mutex> l(escapadasM_);
        if (!escapadas_.empty()) Falla_("error", escapadas_, {escapadas_.front().substr(0, 60)});
    }
    Verifica(a, antes, despues);
    Sigue(antes, despues, a);
    ++r_.hechas;
    // A step the walk adds on its own (the save before another article) is
    // written without its literal: a report's lines read back are the plan.
    std::string linea = std::to_string(indice_) + " " + (nota.empty() ? Literal(a) : NombreTipo(a.tipo) + nota) +
                        (elegido_.empty() ? "" : " (" + elegido_ + ")") +
                        (r_.omitidas > omitidas ? " (not offered)" : "");
    const auto todos = operador_->Avisos();
    for (size_t i = avisos; i < todos.size(); ++i)
        linea += " [" + todos[i].tipo + ": " + todos[i].texto.substr(0, 70) + "]";
    // A code-search box left open, and the focus.
    linea += EnVentana([&] {
        std::string r;
        if (QWidget* b = InteriorBase::BusquedaCodigo1(W()); b && b->isVisible()) r += " (search box open)";
        if (auto* s = dynamic_cast<items::ventana::FrmMA_ArticulosSuper*>(&W()))
            if (QWidget* b = InteriorRetail::BusquedaCodigo2(*s); b && b->isVisible()) r += " (freight search box open)";
        if (QWidget* f = QApplication::focusWidget())
            r += " focus " + f->objectName().toStdString() + " " + f->property("DataField").toString().toStdString();
        return r;
    });
    r_.registro.push_back(linea);
    actual_ = nullptr;
}

void Sesion::Trabaja(const std::vector<Accion>& plan, double segundos) {
    const auto inicio = std::chrono::steady_clock::now();
    for (indice_ = 0; indice_ < plan.size() && !parar_; ++indice_) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count() > segundos) break;
        const Accion& a = plan[indice_];
        // Another article: the one on screen is finished first, saved (the
        // action's answer) or left, as a clerk does before he types the next code.
        const bool otroArticulo = a.tipo == Tipo::Carga || a.tipo == Tipo::CargaBarras ||
                                  a.tipo == Tipo::CargaDescripcion || (a.tipo == Tipo::AltaRapida && a.m == 1) ||
                                  (a.tipo == Tipo::Politica && !a.que.empty()) || a.tipo == Tipo::FleteLote;
        if (otroArticulo) {
            const EstadoVentana e = Estado();
            if (e.cargado || e.nuevo) {
                if (a.si) Paso({Tipo::Grabar, "", 0, 0, true}, " (before " + std::string(NombreTipo(a.tipo)) + ")");
                const EstadoVentana tras = Estado();
                if (!parar_ && (tras.cargado || tras.nuevo))
                    Paso({Tipo::Escape, "", 0, 0, true}, " (before " + std::string(NombreTipo(a.tipo)) + ")");
            }
        }
        if (!parar_) {
            Paso(a, "");
            ++r_.delPlan;
        }
    }
    // Whatever is still open is closed, so that the loop can end.
    for (int i = 0; i < 5; ++i) {
        if (!EnVentana([] { return QApplication::activeModalWidget() != nullptr; })) break;
        EnVentana([] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
            else if (QWidget* m = QApplication::activeModalWidget()) m->hide();
        });
        Espera();
    }
}

// ---- What follows an action: the article on screen ----

void Sesion::Sigue(const EstadoVentana& antes, const EstadoVentana& despues, const Accion& a) {
    (void)a;
    const bool otro = despues.cargas != antes.cargas || despues.codigo != antes.codigo ||
                      (!despues.cargado && !despues.nuevo) || despues.nuevo != antes.nuevo;
    if (otro) {
        // What was typed for the article before is gone with it (saved, or
        // left); a save's own effects were checked by then. What this action
        // did to the article now on screen stays.
        if (a.tipo != Tipo::Edicion || despues.codigo != codigo_)
            std::erase_if(pendientes_, [&](const Efecto& e) { return e.paso != paso_; });
        codigo_ = despues.cargado || despues.nuevo ? despues.codigo : std::string();
        nuevo_ = despues.nuevo;
    }
    // An article loaded is one met.
    if (despues.cargado && !despues.nuevo) Visto(despues.codigo);
}

}  // namespace itemstest::paseo
