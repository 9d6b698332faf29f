// Reading staged rows past the code under test.
#pragma once

#include <string>
#include <vector>

#include "platform/ado/ado.h"

namespace stagingtest {

// The rows of a query, each as its values joined by "|" (Null as "<null>").
inline std::vector<std::string> FilasDe(ado::Connection& cnn, const std::string& sql) {
    std::vector<std::string> r;
    ado::Recordset rs;
    rs.Open(sql, cnn);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::string f;
        for (long i = 0; i < rs.GetFields().Count(); ++i) {
            const ado::Value& v = rs(i).GetValue();
            f += (i ? "|" : "") + (v.IsNull() ? std::string("<null>") : v.AsText());
        }
        r.push_back(f);
    }
    return r;
}

// Every row of AUX_MV_CPTE in ID order, every value followed by "|".
inline std::string TablaAux(ado::Connection& cnn) {
    std::string t;
    ado::Recordset rs;
    rs.Open("SELECT * FROM AUX_MV_CPTE ORDER BY ID", cnn);
    for (; !rs.Eof(); rs.MoveNext()) {
        for (long i = 0; i < rs.GetFields().Count(); ++i) t += rs(i).GetValue().AsText() + "|";
        t += "\n";
    }
    return t;
}

}  // namespace stagingtest
