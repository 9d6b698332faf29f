-- A stored order line kept back while the order is invoiced sheet by sheet
-- has Recepcion -999; the supplier's lines carry the prepared quantity too.
ALTER TABLE V_MV_CPTEINSUMOS ADD
    Recepcion  int  NULL
GO

ALTER TABLE C_MV_CPTEINSUMOS ADD
    Cantidadpreparada  money  NULL,
    Recepcion          int    NULL
GO
