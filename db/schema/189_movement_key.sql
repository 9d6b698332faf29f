-- A stock movement is known by its voucher and its sequence within it: the
-- posting numbers the rows of each voucher, and a row is never written twice.
CREATE UNIQUE INDEX UX_Drelkamor_Comprobante ON Drelkamor (TC, IdComprobante, Secuencia)
GO
