#pragma once

#include "platform/net/Error.h"

class ZendeskDropbox;

// Told how a support ticket went, on the main thread. Every method is
// optional; a submission ends with exactly one of the first two.
class ZendeskDropboxDelegate {
public:
    virtual ~ZendeskDropboxDelegate() = default;
    // The help desk took the ticket.
    virtual void submissionDidFinishLoading(ZendeskDropbox& /*submitter*/) {}
    // The ticket was not taken: a transport failure, an answer that is not
    // a success, or an address that cannot be asked.
    virtual void submission(ZendeskDropbox& /*submitter*/, const net::Error& /*error*/) {}
    // The help desk's response has arrived (before its judgement).
    virtual void submissionConnectedToServer(ZendeskDropbox& /*submitter*/) {}
};
