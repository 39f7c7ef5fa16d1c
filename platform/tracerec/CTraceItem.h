#pragma once

// An item of the diagnostic trace.
class CTraceItem {
public:
    enum E_ID_CHAPITRE { CHAPITRE_AUCUN = 0, CHAPITRE_JDD = 5 };

    virtual ~CTraceItem();
    // Hands the item to the trace recorder, which writes it out.
    virtual void AddTraceItem() = 0;

protected:
    CTraceItem() = default;
    CTraceItem(const CTraceItem&) = delete;
    CTraceItem& operator=(const CTraceItem&) = delete;
};
