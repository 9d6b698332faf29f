-- The confidentiality synonym through which users who are not administrators
-- read the registers (the suite's SS_ synonyms are views here).
CREATE VIEW SS_V_TA_CAJAS AS SELECT * FROM V_TA_Cajas
GO
