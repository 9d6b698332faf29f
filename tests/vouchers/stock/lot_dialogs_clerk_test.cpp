// The two lot dialogs (series and lots; positions and lots) as a clerk meets
// them: every cell entered and left by keys and every control tabbed through
// without typing, then Aceptar hands back what Aceptar at once gives; a
// refusal keeps the dialog open and hands nothing back; no table changes
// (demo database and its sparse copy). One table says where the dialogs
// differ.
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

#include "platform/ui/flex_grid.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"

namespace caminatalotestest {

using vouchers::FrmCargaLotesySeries;
using vouchers::FrmLoteyPosicion;
namespace ui = platform::ui;

const char* const kPreguntaMenor =
    "La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos\r\n"
    "¿Desea Ajustar la Cantidad Solicitada en el Formulario?";

// What a dialog hands back: its list of series or positions, its lots and the
// quantity.
struct Resultado {
    std::string lista, lotes;
    double cantidad;
};

// A quantity typed over what the stock holds, and the dialog's refusal.
struct Exceso {
    const char* texto;
    const char* mensaje;
};

// The series and lot entry: accepted by F2; in an entry a short total is
// taken as it is, in a stock consultation it is asked about.
struct SeriesYLotes {
    using Dialogo = FrmCargaLotesySeries;
    static constexpr const char* kNombre = "SeriesYLotes";
    static constexpr const char* kModal = "FrmCargaLotesySeries";
    static constexpr Qt::Key kAceptaConTecla = Qt::Key_F2;
    static constexpr int kColumnaEditable = -1;  // any column may open the editor
    static constexpr int kColumnaCantidad = 3;

    struct Pedido {
        const char* nombre;
        bool consulta;
        const char* articulo;
        double cantidad;
        bool serie, lote;
        const char* seriesAntes;
    };
    static constexpr Pedido kPedidos[] = {
        {"series tecleadas antes", false, "TAL-IMP13", 3, true, false, "|PT750-2409-0001|PT750-2409-0002|"},
        {"lotes nuevos", false, "4", 2, false, true, ""},
        {"consulta de lotes", true, "4", 7, false, true, ""},
        {"consulta de series", true, "TAL-IMP13", 2, true, false, ""},
    };
    static constexpr Pedido kDemasiado{"mas de lo que hay", true, "4", 20, false, true, ""};
    static constexpr Exceso kExcesos[] = {{"9", "La Cantidad supera a la cantidad disponible en Stock"}};

    static std::unique_ptr<Dialogo> Prepara(const Pedido& p) {
        auto d = std::make_unique<Dialogo>();
        d->EsConsultaDeSerieLote = p.consulta;
        d->Articulo = p.articulo;
        d->Cantidad = p.cantidad;
        d->EsSerie = p.serie;
        d->EsLote = p.lote;
        d->Deposito = p.consulta ? "   1" : "";
        d->SeriesAnteriores = p.seriesAntes;
        d->CargaDatos();
        d->MostrarForm = true;
        return d;
    }
    static bool PreguntaSiFalta(Dialogo& d) { return d.EsConsultaDeSerieLote && !d.ValidaCantidadCantidadPedida(); }
    static Resultado De(const Dialogo& d) { return {d.Series, d.Lotes, d.Cantidad}; }
};

// The position and lot dialog: accepted by its button; only the quantity
// column opens the editor, one a row.
struct PosicionesYLotes {
    using Dialogo = FrmLoteyPosicion;
    static constexpr const char* kNombre = "PosicionesYLotes";
    static constexpr const char* kModal = "FrmLoteyPosicion";
    static constexpr Qt::Key kAceptaConTecla = Qt::Key_unknown;
    static constexpr int kColumnaEditable = FrmLoteyPosicion::kCantidad;
    static constexpr int kColumnaCantidad = FrmLoteyPosicion::kCantidad;

    struct Pedido {
        const char* nombre;
        bool posicion, lote;
        const char* unidad;
        double cantidad;
        const char* posicionesAntes;
        const char* lotesAntes;
    };
    static constexpr Pedido kPedidos[] = {
        {"posiciones y lotes en kilos", true, true, "KG", 130, "", ""},
        {"posiciones en bolsas", true, false, "BU", 5, "", ""},
        {"lotes por sus posiciones", false, true, "KG", 60, "", ""},
        {"linea reabierta", true, true, "BU", 3, "|B-01-02*2|*0.5|", "|L2408||"},
    };
    static constexpr Pedido kDemasiado{"mas de lo que hay", true, true, "BU", 20, "", ""};
    static constexpr Exceso kExcesos[] = {{"9", "No hay disponible para esa posicion"},
                                          {"-1", "La Cantidad no puede ser Menor a Cero"}};

    static std::unique_ptr<Dialogo> Prepara(const Pedido& p) {
        auto d = std::make_unique<Dialogo>();
        d->Articulo = "5";
        d->Deposito = "   1";
        d->IUNIDAD = p.unidad;
        d->Cantidad1 = p.cantidad;
        d->EsPosicion = p.posicion;
        d->EsLote = p.lote;
        d->PosicionesAnteriores = p.posicionesAntes;
        d->LotesAnteriores = p.lotesAntes;
        d->EsConsultaDePosicionLote = *p.posicionesAntes || *p.lotesAntes;
        d->MostrarForm = true;
        d->CargaDatos();
        return d;
    }
    static bool PreguntaSiFalta(Dialogo& d) { return !d.ValidaCantidadCantidadPedida(); }
    static Resultado De(const Dialogo& d) { return {d.Posiciones, d.Lotes, d.Cantidad1}; }
};

// A dialog on the demo database or its sparse copy.
template <class D, bool Dispersa_>
struct En : D {
    static constexpr bool kDispersa = Dispersa_;
};
using Casos = testing::Types<En<SeriesYLotes, false>, En<SeriesYLotes, true>, En<PosicionesYLotes, false>,
                             En<PosicionesYLotes, true>>;
struct NombreDeCaso {
    template <class T>
    static std::string GetName(int) {
        return std::string(T::kNombre) + (T::kDispersa ? "Dispersa" : "Demo");
    }
};

template <class T>
class CaminataLotes : public voucherstest::ConCaminata {
protected:
    using Dialogo = typename T::Dialogo;
    bool Dispersa() const override { return T::kDispersa; }

    // A short total is agreed to.
    void AcuerdaSiFalta(Dialogo& d) {
        if (T::PreguntaSiFalta(d)) op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaMenor);
    }
    static void Acepta(Dialogo& d) {
        if constexpr (T::kAceptaConTecla != Qt::Key_unknown)
            Tecla(T::kAceptaConTecla);
        else
            Clic(d.CmdAceptar);
    }

    // Each cell made current, its editor opened by Enter with the cell's own
    // text and left by Enter; then Tab through the controls.
    static void Recorre(Dialogo& d) {
        ui::FlexGrid& g = *d.MSFlexGrid1;
        int abiertos = 0;
        for (int r = 1; r < g.Rows(); ++r) {
            for (int c = 0; c < g.Cols(); ++c) {
                g.setFocus();
                Procesa();
                g.SetRow(r);
                g.SetCol(c);
                const std::string antes = g.TextMatrix(r, c);
                Tecla(Qt::Key_Return);
                if (!d.txtEdit->isHidden()) {
                    ++abiertos;
                    if (T::kColumnaEditable >= 0) EXPECT_EQ(c, T::kColumnaEditable);
                    Tecla(Qt::Key_Return);
                }
                EXPECT_TRUE(d.txtEdit->isHidden());
                EXPECT_EQ(g.TextMatrix(r, c), antes) << r << "," << c;
            }
        }
        // One editable column, or the quantity column of a stock
        // consultation, a row at least; only the quantity where it is the one.
        if (T::kColumnaEditable >= 0)
            EXPECT_EQ(abiertos, g.Rows() - 1);
        else
            EXPECT_GE(abiertos, g.Rows() - 1);
        g.setFocus();
        Procesa();
        EXPECT_THAT(Recorrido(4), testing::ElementsAre("MSFlexGrid1", "CmdAceptar", "CmdCancelar", "MSFlexGrid1"));
    }
};
TYPED_TEST_SUITE(CaminataLotes, Casos, NombreDeCaso);

TYPED_TEST(CaminataLotes, CadaCeldaYControlSinTeclearDaLoMismoQueAceptarDeUna) {
    for (const auto& p : TypeParam::kPedidos) {
        SCOPED_TRACE(p.nombre);
        auto deUna = TypeParam::Prepara(p);
        this->AcuerdaSiFalta(*deUna);
        deUna->CmdAceptar_Click();
        ASSERT_EQ(deUna->result(), QDialog::Accepted);
        const Resultado esperado = TypeParam::De(*deUna);

        auto d = TypeParam::Prepara(p);
        this->op_.OnModal(TypeParam::kModal, [&](QDialog& w) {
            this->Activa(w);
            this->Recorre(*d);
            this->AcuerdaSiFalta(*d);
            this->Acepta(*d);
            return w.result();
        });
        EXPECT_EQ(d->Mostrar(), QDialog::Accepted);
        const Resultado r = TypeParam::De(*d);
        EXPECT_EQ(r.lista, esperado.lista);
        EXPECT_EQ(r.lotes, esperado.lotes);
        EXPECT_EQ(r.cantidad, esperado.cantidad);
    }
}

TYPED_TEST(CaminataLotes, LasNegativasDejanElDialogoAbiertoYNadaDevuelto) {
    auto d = TypeParam::Prepara(TypeParam::kDemasiado);
    d->Lotes.clear();
    auto& op = this->op_;
    op.OnModal(TypeParam::kModal, [&](QDialog& w) {
        this->Activa(w);
        op.AnswerMsgBox(ui::vbNo).Text(kPreguntaMenor);
        this->Aviso("Debe Ajustar la suma de las cantidades a :20", "Aviso al Operador");
        this->Acepta(*d);
        EXPECT_TRUE(w.isVisible());
        if (d->MSFlexGrid1->Rows() > 1) {
            d->MSFlexGrid1->setFocus();
            this->Procesa();
            d->MSFlexGrid1->SetRow(1);
            d->MSFlexGrid1->SetCol(TypeParam::kColumnaCantidad);
            for (const Exceso& e : TypeParam::kExcesos) {
                SCOPED_TRACE(e.texto);
                QTest::keyClicks(this->Foco(), e.texto);
                this->Procesa();
                this->Aviso(e.mensaje, "Aviso al Operador");
                this->Tecla(Qt::Key_Return);
                EXPECT_TRUE(w.isVisible());
                this->Aviso(e.mensaje, "Aviso al Operador");
                this->Acepta(*d);
                EXPECT_TRUE(w.isVisible());
                d->txtEdit->clear();
                d->txtEdit->setFocus();
                this->Procesa();
            }
        }
        this->Clic(d->CmdCancelar);
        return w.result();
    });
    EXPECT_EQ(d->Mostrar(), QDialog::Rejected);
    const Resultado r = TypeParam::De(*d);
    EXPECT_EQ(r.lista, "");
    EXPECT_EQ(r.lotes, "");
    EXPECT_EQ(r.cantidad, 20);
}

}  // namespace caminatalotestest
