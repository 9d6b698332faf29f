// The save tests of both item windows: no point of sale and no injected
// fault left over around each test; one value of a query, and every row of
// the tables the save writes, read on any connection (the test's own unless
// told) to show what a save wrote or that a failed one wrote nothing.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/ado/sqlite_faults.h"

namespace itemstest {

// The first value of a query on `c`; "<sin fila>" without a row, "<null>".
inline std::string ValorDeConsulta(ado::Connection& c, const std::string& sql) {
    ado::Recordset rs;
    rs.Open(sql, c);
    if (rs.Eof()) return "<sin fila>";
    const ado::Value& v = rs(0L).GetValue();
    return v.IsNull() ? "<null>" : v.AsText();
}

// Every row of the tables on `c` as text, each table's rows sorted.
inline std::string EstadoDeTablas(ado::Connection& c, std::span<const char* const> tablas) {
    std::string s;
    for (const char* t : tablas) {
        ado::Recordset rs;
        rs.Open(std::string("SELECT * FROM ") + t, c);
        std::vector<std::string> filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            std::string f;
            for (long i = 0; i < rs.GetFields().Count(); ++i) f += rs(i).GetValue().AsText() + "|";
            filas.push_back(f);
        }
        std::sort(filas.begin(), filas.end());
        s += std::string(t) + ":\n";
        for (const auto& f : filas) s += "  " + f + "\n";
    }
    return s;
}

// A window fixture for save tests; TablasGrabadas names every table the
// tested save writes.
template <class Base>
class ConGrabacion : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        this->Ejecuta("DELETE FROM V_TA_TPV");
        ado::sqlite_faults::Reset();
    }
    void TearDown() override {
        ado::sqlite_faults::Reset();
        Base::TearDown();
    }

    virtual std::span<const char* const> TablasGrabadas() const = 0;

    std::string V(const std::string& sql) { return ValorDeConsulta(this->directa_, sql); }
    static std::string V(ado::Connection& c, const std::string& sql) { return ValorDeConsulta(c, sql); }
    std::string Estado(ado::Connection& c) const { return EstadoDeTablas(c, TablasGrabadas()); }
    std::string Estado() { return Estado(this->directa_); }
};

}  // namespace itemstest
