#include "items/window/walk/session.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTabBar>
#include <QTabWidget>

#include <sqlite3.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "items/quickcreate/window/frm_art_alta.h"

namespace itemstest::paseo {

// ---- The other windows ----

void Sesion::AltaRapida(const Accion& a) {
    const EstadoVentana e = Estado();
    const std::string barras = CodigoDeBarras(700000 + a.n % 100000 + static_cast<int>(indice_));
    if (a.m == 0) {
        if (!ClicEnBarra("CARGARAPIDA")) {
            ++r_.omitidas;
            return;
        }
    } else {
        // A long new code in the code field (only where nothing is on screen).
        if (e.cargado || e.nuevo) {
            ++r_.omitidas;
            return;
        }
        if (!EscribeCodigo(barras)) return;
        TeclaSola(tecla::Return);
    }
    // The quick-creation window, when it came.
    QPointer<QDialog> d = Dialogo("FrmArtAlta");
    if (!d) {
        Atiende();
        return;
    }
    auto campo = [&](const char* col) {
        return EnVentana([&] {
            auto* alta = qobject_cast<items::altarapida::FrmArtAlta*>(d.data());
            return QPointer<QWidget>(alta ? alta->Campo(col) : nullptr);
        });
    };
    auto teclea = [&](const char* col, const std::string& valor) {
        QPointer<QWidget> c = campo(col);
        if (!c || !Clic(c)) return;
        TeclaSola('a', testsupport::ConControl);
        for (const QChar ch : QString::fromStdString(valor)) TeclaSola(testsupport::EntradaX::KeysymDe(ch));
        TeclaSola(tecla::Return);
        Atiende(d);
    };
    if (a.m == 0) teclea("Codigo", barras);
    teclea("Descripcion", "ALTA RAPIDA " + std::to_string(a.n % 1000));
    teclea("Costo", std::to_string(100 + a.n % 900));
    // What it saves: a new article, whole (its code is the next free one).
    Efecto alta;
    alta.nombre = "quick creation";
    alta.todoNuevo = true;
    // Its code is known once it is written: any new article's rows.
    TeclaSola(a.si ? tecla::F(2) : tecla::Escape);
    Atiende(d);
    if (d && EnVentana([&] { return d && d->isVisible(); })) {
        TeclaSola(tecla::Escape);
        Atiende(d);
    }
    if (d && EnVentana([&] { return d && d->isVisible(); })) {
        Falla_("ventana", {"the quick-creation window did not close with Esc"}, {"alta rapida abierta"});
        EnVentana([&] {
            if (d) d->reject();
        });
        Espera();
    }
    Atiende();
    // The rows it added: each of an article that did not exist before.
    std::set<std::string> existentes;
    for (const auto& [_, filas] : foto_["Quendaril"].filas)
        for (size_t i = 0; i < filas.size(); ++i)
            if (IEquals(foto_["Quendaril"].columnas[i], "IDARTICULO")) existentes.insert(Plano(filas[i]));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(lector_, "SELECT IDARTICULO FROM Quendaril", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string codigo = t ? Trim(t) : std::string();
        if (!existentes.count(codigo)) {
            Efecto nuevo = alta;
            nuevo.articulo = codigo;
            deLaAccion_.push_back(nuevo);
            Visto(codigo);
        }
    }
    sqlite3_finalize(st);
}

void Sesion::Variantes(const Accion& a) {
    QPointer<QWidget> boton = EnVentana([&]() -> QPointer<QWidget> {
        for (QPushButton* b : W().findChildren<QPushButton*>())
            if (b->objectName() == "cmdTalles") return b;
        return nullptr;
    });
    if (!boton || codigo_.empty() || !MuestraPagina(boton) || !EnVentana([&] { return boton && boton->isEnabled(); })) {
        ++r_.omitidas;
        return;
    }
    const std::optional<QPoint> centro = EnVentana([&]() -> std::optional<QPoint> {
        if (!boton || !boton->isVisible()) return std::nullopt;
        return boton->mapToGlobal(boton->rect().center());
    });
    if (!centro) return;
    x_->Clic(*centro);
    Espera();
    QPointer<QDialog> d = Dialogo("frmArtTalles");
    if (!d) {
        Atiende();
        return;
    }
    // Its tabs clicked, a Tab walk, then Esc.
    for (int i = 0; i < a.n && d; ++i) {
        const std::optional<QPoint> p = EnVentana([&]() -> std::optional<QPoint> {
            std::vector<QTabWidget*> t;
            for (QTabWidget* x : d->findChildren<QTabWidget*>())
                if (x->isVisible()) t.push_back(x);
            if (t.empty()) return std::nullopt;
            QTabWidget* x = t[static_cast<size_t>(i + a.m) % t.size()];
            const int k = (i * 3 + a.m) % x->count();
            if (!x->isTabEnabled(k)) return std::nullopt;
            return x->tabBar()->mapToGlobal(x->tabBar()->tabRect(k).center());
        });
        if (p) {
            x_->Clic(*p);
            Espera();
            Atiende(d);
        }
        TeclaSola(tecla::Tab);
        Atiende(d);
    }
    TeclaSola(tecla::Escape);
    Atiende(d);
    if (d && EnVentana([&] { return d && d->isVisible(); })) {
        // Its own close: the window's close command.
        EnVentana([&] {
            if (d) d->close();
        });
        Espera();
        Atiende();
    }
    Atiende();
}

}  // namespace itemstest::paseo
