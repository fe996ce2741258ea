// Placeholder so the message library exists before any schema file does.
