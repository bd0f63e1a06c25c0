#pragma once

#include "platform/device/PaymentTransaction.h"

#include <vector>

namespace device {

class PaymentQueue;

// Who watches the payment queue: told of every change of its transactions,
// and how a restore ended. Main thread.
class PaymentTransactionObserver {
public:
    virtual ~PaymentTransactionObserver() = default;

    // Transactions that changed; at start, every unfinished one in one batch.
    virtual void paymentQueue(PaymentQueue& queue, const std::vector<PaymentTransaction>& transactions) = 0;
    // Every restorable purchase was delivered as a restored transaction.
    virtual void paymentQueueRestoreCompletedTransactionsFinished(PaymentQueue&) {}
    virtual void paymentQueue(PaymentQueue&, const PaymentError&) {}
};

} // namespace device
