// The F-key lookups of an item window with the lookup engine's dialogs
// scripted: a row of the list chosen or several ticked, the list cancelled,
// the family tree's last node chosen, the lookup definitions read from a file
// of the test's own, and a field's lookup run as F5 in it would run it.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/window/window_interior.h"
#include "lookup/definition_file.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/frm_cons3_tree/lib_frm_cons3_tree.h"
#include "lookup/lookup_engine.h"

namespace itemstest {

// The row of the list dialog whose column `columna` shows `texto` (trimmed);
// with a negative column, the first such row of the first column showing it.
inline QTreeWidgetItem* FilaDeLaLista(lookup::Lib_FrmCons3& d, const std::string& texto, int columna = -1) {
    for (int c = columna < 0 ? 0 : columna; c < (columna < 0 ? d.ListView1->columnCount() : columna + 1); ++c)
        for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
            if (d.ListView1->topLevelItem(i)->text(c).trimmed().toStdString() == texto)
                return d.ListView1->topLevelItem(i);
    return nullptr;
}

// Counts the Enter keys that reach a control.
class CuentaEnters : public QObject {
public:
    int enters = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) ++enters;
        return false;
    }
};

template <class Base>
class ConConsultas : public Base {
protected:
    void TearDown() override {
        if (rutaMascaras_) lookup::gConsultas().gRutaMascaraConsultas = *rutaMascaras_;
        Base::TearDown();
    }
    // The list dialog: the row showing `texto` in any column chosen (the
    // dialog's statement kept in `sentencia` when given).
    void Elige(const std::string& texto, std::string* sentencia = nullptr) {
        this->op_.OnModal("Lib_FrmCons3", [texto, sentencia](QDialog& dlg) {
            auto& d = static_cast<lookup::Lib_FrmCons3&>(dlg);
            if (sentencia) *sentencia = d.SentenciaOriginal;
            QTreeWidgetItem* f = FilaDeLaLista(d, texto);
            EXPECT_NE(f, nullptr) << texto;
            if (f) d.ListView1->setCurrentItem(f);
            d.CmdAceptar_Click();
            return d.result();
        });
    }
    // The list dialog: the rows showing `textos` in any column ticked.
    void Marca(const std::vector<std::string>& textos) {
        this->op_.OnModal("Lib_FrmCons3", [textos](QDialog& dlg) {
            auto& d = static_cast<lookup::Lib_FrmCons3&>(dlg);
            for (const std::string& t : textos) {
                QTreeWidgetItem* f = FilaDeLaLista(d, t);
                EXPECT_NE(f, nullptr) << t;
                if (f) f->setCheckState(0, Qt::Checked);
            }
            d.CmdAceptar_Click();
            return d.result();
        });
    }
    void Cancela() {
        this->op_.OnModal("Lib_FrmCons3", [](QDialog& dlg) {
            static_cast<lookup::Lib_FrmCons3&>(dlg).CmdCancelar_Click();
            return dlg.result();
        });
    }
    // The family tree: its last node chosen, the node's key without the
    // tree's prefix kept in `elegida`.
    void EligeUltimaFamilia(std::string& elegida) {
        this->op_.OnModal("Lib_FrmCons3Tree", [&elegida](QDialog& dlg) {
            auto& d = static_cast<lookup::Lib_FrmCons3Tree&>(dlg);
            const auto claves = d.Claves();
            EXPECT_GT(claves.size(), 1u);
            if (claves.size() > 1) {
                elegida = claves.back().substr(1);
                d.TreeV->setCurrentItem(d.Nodo(claves.back()));
            }
            d.CmdAceptar_Click();
            return d.result();
        });
    }
    // The lookup definitions read from "consultas.bvo" of the test's folder,
    // holding `mascara`; the engine's own file again after the test.
    void Mascara(const lookup::RegMascaraConsulta& mascara) {
        auto& motor = lookup::gConsultas();
        if (!rutaMascaras_) rutaMascaras_ = motor.gRutaMascaraConsultas;
        motor.gRutaMascaraConsultas = this->carpeta_.file("consultas.bvo");
        lookup::AgregaMascaras(motor.gRutaMascaraConsultas, {mascara});
    }
    // The lookup of a field as F5 in it would run it.
    void Consulta(const std::string& columna) {
        itemstest::InteriorBase::CampoActual(*this->w_) = this->w_->Campo(columna);
        itemstest::InteriorBase::IndiceCampo(*this->w_) = items::IndiceDeCampo(this->w_->txtFields, columna);
        itemstest::InteriorBase::ConsultaCampo(*this->w_);
    }

private:
    std::optional<std::string> rutaMascaras_;
};

}  // namespace itemstest
