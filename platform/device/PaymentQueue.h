#pragma once

#include "platform/device/PaymentTransaction.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace device {

class PaymentTransactionObserver;

// The platform's payment queue as the game sees it; the store stand-in
// (StoreStandIn) decides and keeps what happens behind it. Main thread.
class PaymentQueue {
public:
    static PaymentQueue& defaultQueue();

    static bool canMakePayments();
    // Queues a payment; its transaction is reported to the observer as it
    // changes.
    void addPayment(const Payment& payment);
    // Takes the transaction off the queue (for good: it is not delivered
    // again). False when no unfinished transaction has that id, or it is still
    // being paid for.
    bool finishTransaction(const PaymentTransaction& transaction);
    // Delivers every restorable purchase again as a restored transaction.
    void restoreCompletedTransactions();
    // The one observer (not retained); the first one set in a run is handed
    // every unfinished transaction in one batch.
    void addTransactionObserver(std::weak_ptr<PaymentTransactionObserver> observer);
    // The unfinished transactions.
    std::vector<PaymentTransaction> transactions() const;

private:
    PaymentQueue() = default;
};

// The application's receipt: every purchase made on this device, signed by
// the store; nullopt when there is none yet.
std::optional<std::string> appReceipt();

} // namespace device
