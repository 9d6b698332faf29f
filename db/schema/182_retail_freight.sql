-- The net amount without VAT of a purchase voucher; the freight tab works out
-- the freight percentage over it.
ALTER TABLE C_MV_CPTE ADD
    Importe_S_IVA  money  NULL
GO

-- The freight tab lists the articles created on one day and those of one
-- supplier (the supplier's article-code index leads with the code).
CREATE INDEX IX_Quendaril_FhAlta ON Quendaril (FhAlta)
GO
CREATE INDEX IX_Quendaril_CuentaProveedor ON Quendaril (CuentaProveedor)
GO
