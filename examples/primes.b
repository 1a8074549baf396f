* Sieve of Eratosthenes: the primes up to 100, five to a line in print
* zones of 16 columns, followed by their count.
 dim composite(100):boolean
 dim i:long
 dim j:long
 dim count:long
 dim isprime:boolean
 for i = 1 to 100
   composite(i)=false
 next i
 i=2
 while i*i<=100
   if composite(i)=false then
     j=i*i
     while j<=100
       composite(j)=true
       j=j+i
     wend
   endif
   i=i+1
 wend
 count=0
 for i = 2 to 100
   isprime=true
   if composite(i) then
     isprime=false
   endif
   if isprime then
     count=count+1
* Every fifth prime ends its line; the others move on to the next zone.
     j=count-(count/5)*5
     if j=0 then
       print i
     else
       print i,
     endif
   endif
 next i
 print "There are "; count; " primes below 100."
 if isprime=false then
   print "The last number tested, "; i-1; ", is not prime."
 endif
