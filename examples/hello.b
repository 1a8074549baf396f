* The first program: one line of greeting.
 print "Hello, world!"
