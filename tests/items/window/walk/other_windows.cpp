#include "items/window/walk/session.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTabBar>
#include <QTabWidget>

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "items/window/walk/program_side.h"
#include "support/display_operator.h"

namespace itemstest::paseo {

// ---- The other windows ----

void Sesion::AltaRapida(const Accion& a) {
    const EstadoVentana e = Estado();
    std::string barras = CodigoDeBarras(700000 + a.n % 100000 + static_cast<int>(indice_));
    // Some bar codes typed in the window carry a wrong check digit, which it
    // refuses before anything is stored.
    const bool digitoMalo = (a.m == 0 && a.n % 5 == 1) || (a.m == 1 && a.n % 5 == 4);
    if (digitoMalo) barras.back() = static_cast<char>('0' + (barras.back() - '0' + 1) % 10);
    // Some clerks go on with the keyboard from the bar code; some type a margin.
    const bool teclado = a.m == 0 && a.n % 3 == 0;
    const bool margen = a.n % 4 == 2;
    if (a.m == 0) {
        if (!ClicEnBarra("CARGARAPIDA", false)) {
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
    const size_t avisos = operador_->Cuantos();
    auto avisado = [&](const std::string& que) {
        const auto todos = operador_->Avisos();
        for (size_t i = avisos; i < todos.size(); ++i)
            if (todos[i].tipo == "MsgBox" && todos[i].texto.find(que) != std::string::npos) return true;
        return false;
    };
    auto refusado = [&] {
        // The item window's message, in the standard window's spelling or the retail one's.
        if (digitoMalo && !avisado("El C\u00f3digo de barra ingresado no es v\u00e1lido.") &&
            !avisado("El Codigo de barra ingresado no es valido."))
            Falla_("aviso", {"the bar code " + barras + " (a wrong check digit) typed for quick creation was not refused"},
                   {"alta digito verificador"});
    };
    // The quick-creation window, when it came.
    QPointer<QDialog> d = Dialogo("FrmArtAlta");
    if (!d) {
        Atiende();
        refusado();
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
        if (!c || !Clic(c, {}, 1, d)) return;
        TeclaSola('a', testsupport::ConControl);
        for (const QChar ch : QString::fromStdString(valor)) TeclaSola(testsupport::EntradaX::KeysymDe(ch));
        TeclaSola(tecla::Return);
        Atiende(d);
    };
    auto texto = [&](const char* col) {
        return EnVentana([&] {
            auto* alta = qobject_cast<items::altarapida::FrmArtAlta*>(d.data());
            QWidget* c = alta ? alta->Campo(col) : nullptr;
            return c ? items::TextoControl(c) : std::string();
        });
    };
    const std::string descripcion = "ALTA RAPIDA " + std::to_string(a.n % 1000);
    // The box the bar code's check puts up for a product nobody knows (with
    // the values kept) takes the keys typed after Enter, as any box does;
    // any other box there is the keys' fault and leaves the check standing.
    bool noExiste = false;
    auto noExisteDesde = [&](size_t desde) {
        const auto todos = operador_->Avisos();
        for (size_t i = desde; i < todos.size(); ++i)
            if (todos[i].tipo == "MsgBox" &&
                todos[i].texto == "El producto no existe, complete la descripcion para darlo de alta!")
                return true;
        return false;
    };
    if (a.m == 0 && teclado && !digitoMalo) {
        // A clerk at speed: the bar code, Enter and the description typed
        // in one go, the keys sent while the bar code's check runs.
        QPointer<QWidget> c = campo("Codigo");
        if (c && Clic(c, {}, 1, d)) {
            TeclaSola('a', testsupport::ConControl);
            const size_t antes = operador_->Cuantos();
            x_->Texto(QString::fromStdString(barras));
            x_->Tecla(tecla::Return);
            x_->Texto(QString::fromStdString(descripcion));
            Espera();
            Atiende(d);
            noExiste = noExisteDesde(antes);
        }
    } else if (a.m == 0) {
        teclea("Codigo", barras);
    }
    if (teclado && !digitoMalo && !noExiste) {
        // Enter on the bar code went on to the description, which shows
        // every key typed after it.
        if (texto("Descripcion") != descripcion)
            Falla_("tecla", {"quick creation: the description typed after Enter on the bar code shows '" +
                             texto("Descripcion") + "'"},
                   {"alta teclado"});
        TeclaSola(tecla::Return);
        Atiende(d);
    } else {
        teclea("Descripcion", descripcion);
    }
    // An amount field refuses letters: by a message, or by keys it never
    // takes (the digits typed stay).
    if (a.n % 7 == 3) {
        const size_t antes = operador_->Cuantos();
        teclea("Costo", "12ab");
        if (operador_->Cuantos() == antes && texto("Costo") != "12")
            Falla_("aviso", {"quick creation's cost, '12ab' typed and Enter, shows '" + texto("Costo") + "' without a word"},
                   {"alta letras"});
    }
    teclea("Costo", ImporteTecleado(100 + a.n % 900 + (a.n % 3) * 0.25, 2));
    if (margen) teclea("Utl_P1", ImporteTecleado(30 + a.n % 20 + 0.5, 1));
    const std::string margenMostrado = margen ? texto("Utl_P1") : std::string();
    // What it saves: a new article, whole (its code is the next free one).
    Efecto alta;
    alta.nombre = "quick creation";
    alta.todoNuevo = true;
    // A bar code (or, without one, a description) an article already has
    // names that article, which the window showed: F2 updates it with what
    // the clerk typed over it, and adds nothing.
    std::optional<Efecto> existente;
    if (a.si) {
        const std::string codigo = Trim(texto("Codigo")), mostrada = Trim(texto("Descripcion"));
        std::vector<std::string> hallado;
        if (!codigo.empty())
            hallado = Consulta("SELECT IDARTICULO FROM Quendaril WHERE trim(CODIGOBARRA) = '" +
                               LiteralDeCodigo(codigo) + "'");
        else if (!mostrada.empty())
            hallado = Consulta("SELECT IDARTICULO FROM Quendaril WHERE DESCRIPCION = '" +
                               LiteralDeCodigo(mostrada) + "'");
        if (!hallado.empty()) {
            Efecto e;
            e.nombre = "quick creation over " + hallado.front();
            e.articulo = hallado.front();
            const std::string costo = texto("Costo"), precio = texto("Precio"), margenLista = texto("Utl_P1");
            const std::string venta = "PRECIO" + Trim(claseVenta_);
            // The retail window's cost is also its supplier list's price.
            const std::string compra =
                c_.estacion == Estacion::Retail && claseLista_ != Trim(claseVenta_) ? "PRECIO" + claseLista_ : "";
            e.valores = {{"QUENDARIL.DESCRIPCION", texto("Descripcion")}, {"QUENDARIL.COSTO", costo},
                         {"QUENDARIL." + venta, precio}};
            if (!compra.empty()) e.valores["QUENDARIL." + compra] = costo;
            // Its row of the sale list the window prices (its price in the
            // row's own VAT form).
            const std::vector<std::string> lista =
                Consulta("SELECT VALOR FROM TA_CONFIGURACION WHERE upper(CLAVE) = 'ZELT_LISTAPR'");
            if (!lista.empty() && !lista.front().empty()) {
                e.tablaFilas = "TORMIRAL";
                e.filas = {{{"IDLISTA", lista.front()}, {"TIPOLISTA", "V"}}};
                e.valores.insert({{"TORMIRAL.COSTO", costo},
                                  {"TORMIRAL.UTILIDAD", margenLista},
                                  {"TORMIRAL.DESCRIPCIONARTICULO", texto("Descripcion")}});
                if (!compra.empty()) e.valores["TORMIRAL." + compra] = costo;
                e.columnas.insert("TORMIRAL." + venta);
            }
            for (const auto& [columna, _] : e.valores) e.columnas.insert(columna);
            existente = e;
            deLaAccion_.push_back(e);
        }
    }
    // Its code is known once it is written: any new article's rows.
    const size_t antesF2 = operador_->Cuantos();
    TeclaSola(a.si ? tecla::F(2) : tecla::Escape);
    Atiende(d);
    // Saved unless a box said why not: what was typed is stored, or the
    // clerk is told.
    const bool grabada = a.si && operador_->Cuantos() == antesF2;
    // Told at Enter or by F2's refusal, in a box before anything is stored
    // (what Esc leaves is stored by nothing).
    if (a.si) refusado();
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
    // The article updated holds the description it showed (checked in value
    // by the save's checks when it changed; here, that it changed at all).
    if (existente && grabada) {
        const auto guardada = Consulta("SELECT DESCRIPCION FROM Quendaril WHERE trim(IDARTICULO) = '" +
                                       LiteralDeCodigo(existente->articulo) + "'");
        const std::string mostrada = Trim(existente->valores["QUENDARIL.DESCRIPCION"]);
        if (guardada.empty() || guardada.front() != mostrada)
            Falla_("edicion", {"quick creation over " + existente->articulo + " (a bar code it has) stored '" +
                               (guardada.empty() ? std::string("<no article>") : guardada.front()) +
                               "' for the description it showed, '" + mostrada + "'"},
                   {"alta sobre existente"});
    }
    // What it stored: no article margin (the typed one goes to the list
    // rows), no bar code with a wrong check digit.
    for (const Efecto& x : deLaAccion_) {
        if (!x.todoNuevo || x.articulo.empty()) continue;
        std::string literal;
        for (char ch : x.articulo) literal += ch == '\'' ? std::string("''") : std::string(1, ch);
        const auto fila = Consulta("SELECT quote(UTILIDAD) || '|' || ifnull(trim(CODIGOBARRA), '') FROM Quendaril WHERE trim(IDARTICULO) = '" + literal + "'");
        if (fila.empty()) continue;
        const std::string utilidad = fila[0].substr(0, fila[0].find('|')), codigo = fila[0].substr(fila[0].find('|') + 1);
        if (utilidad != "NULL")
            Falla_("edicion", {"quick creation stored the article margin " + utilidad + " for " + x.articulo +
                               " (it writes none; an empty margin prices nothing)"},
                   {"alta utilidad"});
        if (digitoMalo && (codigo == barras || x.articulo == barras))
            Falla_("edicion", {"quick creation stored " + x.articulo + " with the bar code " + barras + " (a wrong check digit)"},
                   {"alta digito guardado"});
        for (const std::string& u : Consulta("SELECT quote(Utilidad) FROM Tormiral WHERE trim(TIPOLISTA) = 'V' AND trim(IDARTICULO) = '" + literal + "'")) {
            const std::optional<double> m = margen ? NumeroDeEstacion(margenMostrado, DecimalComa()) : std::nullopt;
            const bool bien = margen ? (m && std::abs(std::strtod(u.c_str(), nullptr) - *m) < 0.00005 && u != "NULL") : u == "NULL";
            if (!bien)
                Falla_("edicion", {"quick creation stored the list margin " + u + " for " + x.articulo + " (its field showed '" +
                                   margenMostrado + "')"},
                       {"alta utilidad lista"});
        }
    }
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
    const std::optional<QRect> zona = EnVentana([&]() -> std::optional<QRect> {
        if (!boton || !boton->isVisible()) return std::nullopt;
        return testsupport::EnPantalla(*boton);
    });
    if (!zona) return;
    x_->ClicEn(*zona);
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
