// Window-free rules of the price-lists tab and of the draft prices: the views'
// columns, finding a row by list name, the supplier code of a purchase row,
// the loaded-values mark, sorting by a column, and the price-change detection
// line by line (the policy compared as an amount only when both sides are numbers).
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "items/forms/item_window_iface.h"
#include "items/window/price_list_view.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"

namespace {

using items::collista::kCodigo;
using items::collista::kCosto;
using items::collista::kMoneda;
using items::collista::kNombre;

class Ventana : public items::VentanaArticulos {
public:
    std::string NOM_PCLASE(int n) const override { return n == 2 ? "Mayorista" : "Clase " + std::to_string(n); }
    std::string TextoCampo(const std::string&) const override { return {}; }
    std::string TextoMoneda() const override { return {}; }
    int CantidadMonedas() const override { return 0; }
    std::string TextoEntradaMoneda(int) const override { return {}; }
};

QTreeWidgetItem* Fila(QTreeWidget& lvw, const QString& nombre, const QString& codigo) {
    auto* f = new QTreeWidgetItem(&lvw);
    f->setText(kNombre, nombre);
    f->setText(kCodigo, codigo);
    return f;
}

TEST(VistaListas, Columnas) {
    QTreeWidget lvw;
    Fila(lvw, "X", "1");
    items::ColumnasListaPrecios(lvw, Ventana());
    ASSERT_EQ(lvw.columnCount(), 14);
    struct Caso {
        int columna;
        const char* titulo;
        int twips;
    };
    for (const Caso& c : {Caso{0, "", 400}, Caso{1, "Lista de Precios", 3500}, Caso{2, "Codigo", 700},
                          Caso{3, "COSTO", 1200}, Caso{4, "Clase 1", 1200}, Caso{5, "Mayorista", 1200},
                          Caso{11, "Clase 8", 1200}, Caso{12, "Moneda", 700}, Caso{13, "", 0}}) {
        SCOPED_TRACE(c.columna);
        EXPECT_EQ(lvw.headerItem()->text(c.columna).toStdString(), c.titulo);
        // The design's width, or the title's where the title needs more.
        const int diseno = platform::ui::TwipsToPixels(c.twips);
        const int titulo = lvw.header()->fontMetrics().horizontalAdvance(c.titulo) +
                           2 * lvw.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, lvw.header());
        EXPECT_EQ(lvw.columnWidth(c.columna), diseno == 0 ? 0 : std::max(diseno, titulo));
    }
}

TEST(VistaListas, FilaPorNombreSinMayusculas) {
    QTreeWidget lvw;
    Fila(lvw, "LISTA MAYORISTA", "   1");
    Fila(lvw, "Lista Minorista", "   2");
    Fila(lvw, "lista mayorista", "   7");  // same name, later: never found first
    struct Caso {
        const char* nombre;
        int fila;
    };
    for (const Caso& c : {Caso{"lista mayorista", 0}, Caso{"LISTA MINORISTA", 1}, Caso{"LISTA", -1},
                          Caso{"LISTA MAYORISTA ", -1}, Caso{"", -1}}) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(items::FilaPorNombre(lvw, QString::fromUtf8(c.nombre)), c.fila);
    }
}

// The index of a load pass finds what the walk finds, by name (as it stands)
// or by code (trimmed), letter case ignored beyond ASCII too, the first row of
// a key winning, rows added during the pass included.
TEST(VistaListas, FilasPorClaveComoElRecorrido) {
    QTreeWidget lvw;
    Fila(lvw, "LISTA MAYORISTA", "   1");
    Fila(lvw, QString::fromUtf8("Ñandú"), " a2 ");
    Fila(lvw, "lista mayorista", "A2");
    Fila(lvw, "Lista ", "3");
    for (const items::DisenoListas* d : {&items::DisenoListasEstandar(), &items::DisenoListasRetail()}) {
        SCOPED_TRACE(d->clave);
        items::FilasPorClave filas(lvw, *d);
        const auto coincide = [&](const char* clave) {
            SCOPED_TRACE(clave);
            const QString k = QString::fromUtf8(clave);
            EXPECT_EQ(filas.Busca(k), items::FilaDeLista(lvw, *d, k));
        };
        for (const char* clave : {"lista mayorista", "LISTA MAYORISTA", "ñANDÚ", "Lista", "Lista ", "1",
                                  " 1", "a2", "A2 ", "3", "4", ""})
            coincide(clave);
        Fila(lvw, "Nueva", "4");
        filas.Agregada();
        Fila(lvw, "NUEVA", " 4");  // a later row of the same key
        filas.Agregada();
        for (const char* clave : {"nueva", "4", " 4 "}) coincide(clave);
        delete lvw.takeTopLevelItem(lvw.topLevelItemCount() - 1);
        delete lvw.takeTopLevelItem(lvw.topLevelItemCount() - 1);
    }
}

TEST(VistaListas, CodigoDelProveedor) {
    struct Caso {
        QString nombre;
        std::optional<std::string> codigo;
    };
    for (const Caso& c : {Caso{"FERRETERA DEL LITORAL S.A." + items::kSeparadorProveedor + "P2001-101", "P2001-101"},
                          Caso{QString::fromUtf8("A \u00A6  X \u00A6 Y "), "X \u00A6 Y"},
                          Caso{QString::fromUtf8("SIN PROVEEDOR"), std::nullopt},
                          Caso{QString::fromUtf8("A \u00A6 "), ""}}) {
        SCOPED_TRACE(c.nombre.toStdString());
        EXPECT_EQ(items::CodigoProveedorDeNombre(c.nombre), c.codigo);
    }
}

TEST(VistaListas, ValoresCargadosYMarcas) {
    QTreeWidget lvw;
    auto* f = Fila(lvw, "L", "1");
    // Never loaded: always changed.
    EXPECT_FALSE(items::FilaSinCambios(*f));
    f->setText(kCosto, "10,12");
    f->setText(kMoneda, "PESOS");
    items::RecuerdaValoresCargados(*f);
    EXPECT_TRUE(items::FilaSinCambios(*f));
    f->setText(kCosto, "10,13");
    EXPECT_FALSE(items::FilaSinCambios(*f));
    f->setText(kCosto, "10,12");
    f->setText(kMoneda, "DOLARES");
    EXPECT_FALSE(items::FilaSinCambios(*f));
    // The name and the code are not values of the row.
    f->setText(kMoneda, "PESOS");
    f->setText(kNombre, "OTRO");
    EXPECT_TRUE(items::FilaSinCambios(*f));

    EXPECT_FALSE(items::EditadaEnDialogo(*f));
    items::MarcaEditadaEnDialogo(*f, true);
    EXPECT_TRUE(items::EditadaEnDialogo(*f));

    f->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(items::MarcaConocida(*f));
    items::RecuerdaMarca(*f);
    EXPECT_TRUE(items::MarcaConocida(*f));
}

TEST(VistaListas, OrdenQueSeInvierte) {
    QTreeWidget lvw;
    lvw.setColumnCount(14);
    Fila(lvw, "B", "2");
    Fila(lvw, "C", "1");
    Fila(lvw, "A", "3");
    auto nombres = [&] {
        std::string s;
        for (int i = 0; i < lvw.topLevelItemCount(); ++i) s += lvw.topLevelItem(i)->text(kNombre).toStdString();
        return s;
    };
    items::OrdenaPorColumna(lvw, kNombre);  // ascending by default: the first click descends
    EXPECT_EQ(nombres(), "CBA");
    EXPECT_EQ(lvw.property("SortOrder").toInt(), 1);
    items::OrdenaPorColumna(lvw, kNombre);
    EXPECT_EQ(nombres(), "ABC");
    items::OrdenaPorColumna(lvw, kCodigo);  // another column keeps flipping the one order
    EXPECT_EQ(nombres(), "ABC");             // codes 3, 2, 1 descending
    EXPECT_EQ(lvw.property("SortKey").toInt(), kCodigo);
    lvw.setProperty("SortOrder", 7);  // anything but ascending becomes ascending
    items::OrdenaPorColumna(lvw, kCodigo);
    EXPECT_EQ(nombres(), "CBA");
}

// ---- Price-change detection ----

const items::LineaComparacion& Linea(int posicion) { return items::ComparacionPrecios().at(posicion - 1); }

TEST(CambiosDePrecios, LaListaEnSuOrden) {
    const auto& l = items::ComparacionPrecios();
    ASSERT_EQ(l.size(), 22u);
    EXPECT_STREQ(l[0].campo, "costo");
    EXPECT_STREQ(l[8].columna, "precio8");
    EXPECT_EQ(l[9].modo, items::ModoComparacion::Texto);
    EXPECT_STREQ(l[10].columna, "Utilidad");
    EXPECT_STREQ(l[15].columna, "Dto5");
    EXPECT_STREQ(l[18].columna, "Rec3");
    EXPECT_EQ(l[19].modo, items::ModoComparacion::ImporteSiNumeros);
    EXPECT_STREQ(l[20].columna, "Impuestos");
    EXPECT_STREQ(l[21].columna, "TasaIVA");
}

TEST(CambiosDePrecios, UnaLinea) {
    using V = ado::Value;
    struct Caso {
        int posicion;
        std::string ventana;
        V guardado;
        bool difiere;
    };
    const Caso casos[] = {
        {1, "10", V(ado::Currency::FromRaw(100000)), false},        // 10 against 10.00
        {1, "10,00", V(10.0), false},                                 // decimal comma
        {1, "1.234,5", V(ado::Currency::FromRaw(12345000)), false},
        {1, "10.0001", V(10.0), true},
        {2, "", V(0.0), false},                                       // empty reads as 0
        {2, "", V(5.0), true},
        {15, "5", V(V::Null), false},                                 // stored NULL: never a difference
        {10, "a001", V("A001"), false},                               // text, letter case ignored
        {10, "A001", V("A001  "), false},
        {10, "A002", V("A001"), true},
        {10, "", V(V::Null), false},
        {20, "1000", V("1000"), false},                               // both numbers: as amounts
        {20, "1000", V(" 1000"), false},
        {20, "1000.0", V("1000"), false},
        {20, "1001", V("1000"), true},
        {20, "", V(""), false},                                       // no policy on either side
        {20, "A001", V("A001"), true},                                // a letter code cannot be compared
        {20, "1000", V("A001"), true},
        {20, "A001", V(V::Null), false},
        {22, "21", V(21.0), false},
        {22, "10,5", V(21.0), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.posicion) + " '" + c.ventana + "'");
        EXPECT_EQ(items::DifiereLinea(Linea(c.posicion), c.ventana, c.guardado), c.difiere);
    }
}

TEST(CambiosDePrecios, PrimeraDiferencia) {
    std::map<std::string, std::string> ventana;
    std::map<std::string, ado::Value> guardado;
    for (const auto& l : items::ComparacionPrecios()) {
        ventana[platform::text::UCase(l.campo)] = "7";
        guardado[platform::text::UCase(l.columna)] = ado::Value(7.0);
    }
    guardado["POLITICAPRECIOS"] = ado::Value("7");
    auto primera = [&] {
        return items::PrimeraDiferenciaPrecios(
            [&](const std::string& c) { return ventana.at(platform::text::UCase(c)); },
            [&](const std::string& c) { return guardado.at(platform::text::UCase(c)); });
    };
    EXPECT_EQ(primera(), 0);
    ventana["TASAIVA"] = "10.5";  // found at the last line
    EXPECT_EQ(primera(), 22);
    ventana["COSTO"] = "8";  // the first difference wins
    EXPECT_EQ(primera(), 1);
    ventana["COSTO"] = "7";
    ventana["TASAIVA"] = "7";
    guardado["DTO4"] = ado::Value(ado::Value::Null);
    ventana["DTO4"] = "5";
    EXPECT_EQ(primera(), 0);
    // A letter policy code: the text line agrees, the amount line cannot compare.
    ventana["POLITICAPRECIOS"] = "a001";
    guardado["POLITICAPRECIOS"] = ado::Value("A001");
    EXPECT_EQ(primera(), 20);
}

}  // namespace
